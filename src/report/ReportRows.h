#pragma once

#include <vector>

// Rows of one pipeline an aggregate runs over: positions [begin, end) of
// `list` when given, else the row numbers begin .. end - 1.
struct ReportRows
{
    int pipeline = -1;
    const std::vector<int> *list = nullptr;
    int begin = 0;
    int end = 0;

    int count() const { return end > begin ? end - begin : 0; }
    int at(int i) const { return list ? (*list)[begin + i] : begin + i; }
};
