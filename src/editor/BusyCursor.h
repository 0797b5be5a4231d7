#pragma once
// The hourglass cursor for the lifetime of the object (restored on every way out); nothing without a GUI.
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
    bool FSet = false;
};
