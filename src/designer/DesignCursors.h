#pragma once
// The cursors of the design surface while a component is being placed: number, resource name and the short
// mark our own cursor pictures show beside the cross hair.
#include <QString>
#include <vector>

struct TDesignCursor {
    int Number;
    const char* Resource;
    const char* Mark;
};

const std::vector<TDesignCursor>& DesignCursorTable();
