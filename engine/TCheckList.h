#pragma once
// A list of check boxes as the options are shown: the engine reads and sets the ticks by index.
class TCheckList {
public:
    virtual ~TCheckList() = default;
    virtual int count() const = 0;
    virtual bool isChecked(int index) const = 0;
    virtual void setChecked(int index, bool checked) = 0;
};
