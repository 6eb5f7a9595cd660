/*
 * A check list held in memory as one bool per row, all unticked at first; indexes are not
 * range-checked.
 */
#pragma once
#include <vector>

#include "TCheckList.h"

class FakeCheckList : public TCheckList {
public:
    explicit FakeCheckList(int n) : ticks(size_t(n), false) {}
    int count() const override { return int(ticks.size()); }
    bool isChecked(int i) const override { return ticks[size_t(i)]; }
    void setChecked(int i, bool c) override { ticks[size_t(i)] = c; }
    std::vector<bool> ticks;
};
