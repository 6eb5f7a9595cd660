#pragma once
// The tick commands of a list with check boxes: every row, none, the rows above or below the
// selected one (itself included), the inverse; as functions for buttons and tests, and as the
// items of a context menu. Every list of the program ticks the same way through one of these.
#include <functional>

#include "TRowList.h"

class QMenu;
class QObject;

class TTickCommands {
public:
    struct Target {
        std::function<void(bool ticked)> setAll;
        std::function<void(int row, bool ticked)> setAbove; // rows 0..row
        std::function<void(int row, bool ticked)> setBelow; // rows row..end
        std::function<void()> invert;
        std::function<int()> selectedRow; // -1 when no row is selected
        std::function<void()> changed;    // after a command changed ticks (a status line to refresh)
    };
    // Over a list of rows, with the window's selection and what follows a change.
    template <typename Row>
    static Target Over(TRowList<Row>& rows, std::function<int()> selectedRow, std::function<void()> changed) {
        return {[&rows](bool ticked) { rows.SetAllChecked(ticked); },
                [&rows](int row, bool ticked) { rows.SetCheckedAbove(row, ticked); },
                [&rows](int row, bool ticked) { rows.SetCheckedFromDown(row, ticked); },
                [&rows] { rows.InvertChecks(); },
                std::move(selectedRow),
                std::move(changed)};
    }

    explicit TTickCommands(Target target) : target_(std::move(target)) {}

    void TickAll() { setAll(true); }
    void TickNone() { setAll(false); }
    // The "above" and "below" commands do nothing at all, not even the status line, without a
    // selection.
    void TickAbove() { fromSelection(target_.setAbove, true); }
    void TickBelow() { fromSelection(target_.setBelow, true); }
    void UntickAbove() { fromSelection(target_.setAbove, false); }
    void UntickBelow() { fromSelection(target_.setBelow, false); }
    void InvertTicks();

    // The items of a list's context menu, each calling its command; `context` owns the connections.
    void AddMenuItems(QMenu* menu, QObject* context);

private:
    void setAll(bool ticked);
    void fromSelection(const std::function<void(int, bool)>& range, bool ticked);
    void changed() const;
    Target target_;
};
