#include "TSettings.h"

#include <string>
#include <vector>

#include "TIniFile.h"
#include "TKestrin.h"
#include "TextFormat.h"

namespace {

struct BoolKey {
    const char* key;
    bool TKestrin::*field;
};

// [Common] in file order; FileAttr and bUnusedDate are integers and stand at their places.
const BoolKey kBoolKeysAfterAttr[] = {{"bSearchZero", &TKestrin::bSearchZero}};
const BoolKey kBoolKeysAfterUnused[] = {
    {"bSearchLink", &TKestrin::bSearchLink},     {"bSearchTemp", &TKestrin::bSearchTemp},
    {"bClearRB", &TKestrin::bClearRB},           {"bRemoveEmpty", &TKestrin::bRemoveEmpty},
    {"bIECache", &TKestrin::bIECache},           {"bIECookies", &TKestrin::bIECookies},
    {"bIEHistory", &TKestrin::bIEHistory},       {"bIETyped", &TKestrin::bIETyped},
    {"bStartMenuDoc", &TKestrin::bStartMenuDoc}, {"bStartMenuRun", &TKestrin::bStartMenuRun},
};

std::vector<std::string> readUpperList(const TIniFile& ini, const char* section) {
    std::vector<std::string> entries;
    for (int i : ini.IndexedKeys(section, "", ini.ReadInteger(section, "Num", 0))) {
        std::string entry = UpperCase(ini.ReadString(section, std::to_string(i), ""));
        if (!entry.empty())
            entries.push_back(std::move(entry));
    }
    return entries;
}

void writeList(TIniFile& ini, const char* section, const TStringRows& rows) {
    ini.WriteInteger(section, "Num", rows.count());
    for (int i = 0; i < rows.count(); ++i)
        ini.WriteString(section, std::to_string(i), rows[i]);
}

} // namespace

void ReadSettingsSections(const TIniFile& ini, TKestrin& k) {
    k.FileAttr = uint32_t(ini.ReadInteger("Common", "FileAttr", int(k.FileAttr)));
    for (const BoolKey& b : kBoolKeysAfterAttr)
        k.*b.field = ini.ReadBool("Common", b.key, k.*b.field);
    k.bUnusedDate = ini.ReadInteger("Common", "bUnusedDate", k.bUnusedDate);
    for (const BoolKey& b : kBoolKeysAfterUnused)
        k.*b.field = ini.ReadBool("Common", b.key, k.*b.field);
    if (int32_t(k.FileAttr) < 0)
        k.FileAttr = 3;
    if (k.bUnusedDate < 0)
        k.bUnusedDate = 0;

    k.ExcludeFiles.assign(readUpperList(ini, "ExcludeFiles"));
    k.ExcludeFolders.assign(readUpperList(ini, "ExcludeFolders"));

    std::vector<JunkType> types;
    for (int i : ini.IndexedKeys("Types", "", ini.ReadInteger("Types", "Num", 0))) {
        const std::string index = std::to_string(i);
        std::string pattern = ini.ReadString("Types", index, "");
        if (pattern.empty())
            continue;
        types.push_back({pattern, ini.ReadString("Types", "Desc" + index, ""),
                         ini.ReadBool("Types", "Checked" + index, true)});
    }
    k.Types.assign(std::move(types));
}

void WriteSettingsSections(TIniFile& ini, const TKestrin& k) {
    ini.WriteInteger("Common", "FileAttr", int(k.FileAttr));
    for (const BoolKey& b : kBoolKeysAfterAttr)
        ini.WriteBool("Common", b.key, k.*b.field);
    ini.WriteInteger("Common", "bUnusedDate", k.bUnusedDate);
    for (const BoolKey& b : kBoolKeysAfterUnused)
        ini.WriteBool("Common", b.key, k.*b.field);

    writeList(ini, "ExcludeFiles", k.ExcludeFiles);
    writeList(ini, "ExcludeFolders", k.ExcludeFolders);

    ini.WriteInteger("Types", "Num", k.Types.count());
    for (int i = 0; i < k.Types.count(); ++i) {
        const std::string index = std::to_string(i);
        ini.WriteString("Types", index, k.Types[i].pattern);
        ini.WriteString("Types", "Desc" + index, k.Types[i].description);
        ini.WriteBool("Types", "Checked" + index, k.Types[i].checked);
    }
}

bool ExportSettings(const std::string& path, const TKestrin& kestrin) {
    TIniFile ini(path);
    ini.WriteString("Common", "ID", kExportId);
    WriteSettingsSections(ini, kestrin);
    return ini.UpdateFile(0666); // made to be carried elsewhere: the usual mode, not a private one
}

bool ImportSettings(const std::string& path, TKestrin& kestrin) {
    TIniFile ini(path);
    if (ini.ReadString("Common", "ID", "") != kExportId)
        return false;
    ReadSettingsSections(ini, kestrin);
    return true;
}
