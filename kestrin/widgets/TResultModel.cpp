/*
 * Turns the scan's result rows into the cells, ticks and flags of a view. data() reads a row under
 * the list's lock through readRow() and hands it to cellData(), which picks the value by column
 * and role; the Why column goes on to reasonText(), which resolves the row's reason code through
 * the engine. Ticks come back through setData(), and mayTick() decides both there and in flags()
 * whether a row can take one.
 */
#include "TResultModel.h"

#include <QCoreApplication>

#include "PathText.h"
#include "ResultList.h"
#include "TextFormat.h"

int TResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ResultList::kColumns;
}

// The order of the captions follows the cases in cellData(). The array needs an entry for each of
// the ResultList::kColumns columns, as that constant is the only upper bound tested; a column
// outside the range gives an empty string.
const char* TResultModel::ColumnCaption(int column) {
    // The header shows these texts translated.
    static const char* captions[] = {
        QT_TRANSLATE_NOOP("TResultModel", "Name"), QT_TRANSLATE_NOOP("TResultModel", "Folder"),
        QT_TRANSLATE_NOOP("TResultModel", "Size"), QT_TRANSLATE_NOOP("TResultModel", "Last Modified"),
        QT_TRANSLATE_NOOP("TResultModel", "Why")};
    return column >= 0 && column < ResultList::kColumns ? captions[column] : "";
}

namespace {

QString textOf(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

// Both values go into one arg() call, so a "%2" inside the description is not taken for a
// placeholder, as it would be with chained calls.
QString TResultModel::TypeReasonText(const std::string& description, const std::string& pattern) {
    return QCoreApplication::translate("TResultModel", "%1 (%2)")
        .arg(QCoreApplication::translate("JunkTypes", description.c_str()), QString::fromStdString(pattern));
}

// A junk type's row says what the type is beside its pattern; a special search's reason is shown
// in the user's language.
QString TResultModel::reasonText(uint16_t code) const {
    const std::string& why = engine_.ReasonText(code);
    const int type = engine_.FindType(why);
    if (type >= 0 && !engine_.Choices.Types[type].description.empty())
        return TypeReasonText(engine_.Choices.Types[type].description, why);
    const std::string_view unused = why;
    // 7 is the length of "Unused ", and 12 adds that of " days": "Unused 30 days" has 14
    // characters, so substr(7, 2) gives "30".
    if (unused.starts_with("Unused ") && unused.ends_with(" days")) // the day count the user gave
        return QCoreApplication::translate("RowReasons", QT_TRANSLATE_NOOP("RowReasons", "Unused %1 days"))
            .arg(QString::fromUtf8(unused.substr(7, unused.size() - 12)));
    // Without a translation, translate() returns its source text, so the pattern of a type that
    // has no description appears as it is.
    return QCoreApplication::translate("RowReasons", why.c_str());
}

QVariant TResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    return readRow(index.row(), [&](const TResultRow& row) { return cellData(row, index.column(), role); });
}

QVariant TResultModel::cellData(const TResultRow& row, int column, int role) const {
    const std::string_view path = row.path;
    if (role == Qt::ToolTipRole && column <= 1)
        return textOf(path); // the whole path, wherever the columns cut it
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (column) {
        case 0:
            return textOf(FileNameOf(path));
        case 1:
            return textOf(ParentFolderOf(path));
        case 2:
            return QString::fromStdString(row.sizeText());
        case 3:
            return QString::fromStdString(DateText(row.lastWrite));
        case 4:
            return row.heldBy == 0 ? reasonText(row.why)
                                   : QCoreApplication::translate("TResultModel", "%1, in use by %2")
                                         .arg(reasonText(row.why),
                                              QString::fromStdString(engine_.ReasonText(row.heldBy)));
        }
    }
    if (role == Qt::CheckStateRole && column == 0)
        return row.checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool TResultModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= rowCount())
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    // mayTick() is asked again here, so a caller that passes over flags() cannot tick a folder in
    // use; unticking works for every row.
    rows().update(index.row(), index.row(),
                  [checked](TResultRow& row) { row.checked = checked && row.mayTick(); });
    return true;
}

QVariant TResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QCoreApplication::translate("TResultModel", ColumnCaption(section));
    return {};
}

// A folder in use is shown greyed, and its box cannot be ticked.
Qt::ItemFlags TResultModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = Qt::ItemIsSelectable;
    // A row that has left the list gives an invalid QVariant, which does not count as a refusal:
    // the index keeps the enabled flags.
    const QVariant mayTick = index.isValid()
                                 ? readRow(index.row(), [](const TResultRow& row) { return row.mayTick(); })
                                 : QVariant();
    if (mayTick.isValid() && !mayTick.toBool())
        return f;
    f |= Qt::ItemIsEnabled;
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
