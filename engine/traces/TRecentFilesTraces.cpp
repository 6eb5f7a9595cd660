#include "TRecentFilesTraces.h"

#include <QtGlobal>

#include "platform/RegistryValues.h"

const char* TRecentFilesTraces::Name() const {
    return QT_TRANSLATE_NOOP("TTools", "Recent Files");
}

std::array<const char*, 3> TRecentFilesTraces::ColumnCaptions() const {
    return {QT_TRANSLATE_NOOP("TTools", "File Name"), "", ""}; // no second or third column
}

void TRecentFilesTraces::List(TTraceRows& rows) {
    unreadable_ = listKey(
        platform::kRecentDocsKey,
        [](const std::string& name, const std::string& data, std::vector<TTraceRow>& listed) {
            if (!platform::isListIndexValueName(name, true))
                listed.push_back({platform::wideStringValueText(data), {}, true, {}});
        },
        rows);
}

int32_t TRecentFilesTraces::Delete(TTraceRows& rows) {
    std::unique_ptr<platform::RegistryKey> key = sources_.openKey(platform::kRecentDocsKey);
    if (!key)
        return 0;
    unreadable_ = key->Unreadable(); // what stays whatever is cleared, and is said again
    const int removed =
        emptyKey(*key, [](const std::string& name) { return !platform::isListIndexValueName(name, true); });
    if (!key->Close())
        return 0;
    rows.clear();
    return removed;
}
