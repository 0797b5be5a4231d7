#pragma once
// One piece of work that reads the controller catalogue many times (the start of the program, the opening of a
// project): while one of these lives, a missing catalogue is reported once.
class TCatalogueReportedOnce {
public:
    TCatalogueReportedOnce();
    ~TCatalogueReportedOnce();
    TCatalogueReportedOnce(const TCatalogueReportedOnce&) = delete;
    TCatalogueReportedOnce& operator=(const TCatalogueReportedOnce&) = delete;
};
