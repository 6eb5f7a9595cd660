#include "TSettings.h"

#include <algorithm>
#include <iterator>

#include <string>
#include <vector>

#include "TEngine.h"
#include "TIniFile.h"
#include "TPaths.h"
#include "TextFormat.h"
#include "platform/Files.h"
#include "platform/PathSyntax.h"

namespace {

struct BoolKey {
    const char* key;
    bool TEngine::*field;
};

// [Common] in file order; FileAttr and bUnusedDate are integers and stand at their places.
const BoolKey kBoolKeysAfterAttr[] = {{"bSearchZero", &TEngine::bSearchZero}};
const BoolKey kBoolKeysAfterUnused[] = {
    {"bSearchLink", &TEngine::bSearchLink},     {"bSearchTemp", &TEngine::bSearchTemp},
    {"bClearRB", &TEngine::bClearRB},           {"bRemoveEmpty", &TEngine::bRemoveEmpty},
    {"bIECache", &TEngine::bIECache},           {"bIECookies", &TEngine::bIECookies},
    {"bIEHistory", &TEngine::bIEHistory},       {"bIETyped", &TEngine::bIETyped},
    {"bStartMenuDoc", &TEngine::bStartMenuDoc}, {"bStartMenuRun", &TEngine::bStartMenuRun},
    {"bSearchThumbs", &TEngine::bSearchThumbs}, {"bSiteData", &TEngine::bSiteData},
};

std::vector<std::string> readList(const TIniFile& ini, const char* section) {
    std::vector<std::string> entries;
    for (int i : ini.IndexedKeys(section, "", ini.ReadInteger(section, "Num", 0))) {
        std::string entry = ini.ReadString(section, std::to_string(i), "");
        if (!entry.empty())
            entries.push_back(std::move(entry));
    }
    return entries;
}

// The entry of `folder` whose name equals `name` ignoring case, when exactly one does.
std::string onlyFolderNamedLike(const platform::DirectoryReader& folder, std::string_view name) {
    const std::string wanted = UpperCase(name);
    std::string found;
    for (const auto& entry : folder.entries()) {
        if (entry.kind != platform::EntryKind::Directory || UpperCase(entry.name) != wanted)
            continue;
        if (!found.empty())
            return {};
        found = entry.name;
    }
    return found;
}

// Older versions stored excluded folders upper-cased. One that names no folder as written is taken
// to mean the folder spelled the same but for case, when there is exactly one; the settings then
// store it with that spelling.
std::string storedExcludedFolder(std::string entry) {
    if (platform::directoryExists(entry) || entry != UpperCase(entry))
        return entry;
    const size_t rootLength = platform::pathRootLength(entry);
    if (rootLength == 0)
        return entry;
    std::string spelled = entry.substr(0, rootLength);
    platform::DirectoryReader folder;
    for (size_t at = rootLength; at < entry.size();) {
        size_t end = at;
        while (end < entry.size() && !platform::isPathSeparator(entry[end]))
            ++end;
        const std::string_view name = std::string_view(entry).substr(at, end - at);
        at = end + 1;
        if (name.empty())
            continue;
        if (!folder.openWithoutLinks(spelled))
            return entry;
        const std::string real = onlyFolderNamedLike(folder, name);
        if (real.empty())
            return entry;
        spelled = JoinPath(spelled, real);
    }
    return spelled;
}

void writeList(TIniFile& ini, const char* section, const TStringRows& rows) {
    ini.WriteInteger(section, "Num", rows.count());
    for (int i = 0; i < rows.count(); ++i)
        ini.WriteString(section, std::to_string(i), rows[i]);
}

} // namespace

bool IsSettingsFile(const TIniFile& ini) {
    constexpr const char* kSections[] = {"Common", "ExcludeFiles",  "ExcludeFolders",
                                         "Types",  "TickedFolders", "Window"};
    return std::any_of(std::begin(kSections), std::end(kSections),
                       [&](const char* section) { return ini.SectionExists(section); });
}

void ReadSettingsSections(const TIniFile& ini, TEngine& k) {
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

    k.ExcludeFiles.assign(readList(ini, "ExcludeFiles"));
    std::vector<std::string> folders = readList(ini, "ExcludeFolders");
    for (std::string& folder : folders)
        folder = storedExcludedFolder(std::move(folder));
    k.ExcludeFolders.assign(std::move(folders));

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

void WriteSettingsSections(TIniFile& ini, const TEngine& k) {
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

bool ExportSettings(const std::string& path, const TEngine& engine) {
    TIniFile ini(path);
    ini.WriteString("Common", "ID", kExportId);
    WriteSettingsSections(ini, engine);
    return ini.UpdateFile(0666); // made to be carried elsewhere: the usual mode, not a private one
}

bool ImportSettings(const std::string& path, TEngine& engine) {
    TIniFile ini(path);
    if (ini.ReadString("Common", "ID", "") != kExportId)
        return false;
    ReadSettingsSections(ini, engine);
    return true;
}

std::vector<std::string> ReadTickedFolders(const TIniFile& ini) {
    std::vector<std::string> folders;
    for (int i : ini.IndexedKeys("TickedFolders", "", ini.ReadInteger("TickedFolders", "Num", 0))) {
        std::string folder = ini.ReadString("TickedFolders", std::to_string(i), "");
        if (!folder.empty())
            folders.push_back(std::move(folder));
    }
    return folders;
}

void WriteTickedFolders(TIniFile& ini, const std::vector<std::string>& folders) {
    ini.WriteInteger("TickedFolders", "Num", int(folders.size()));
    for (size_t i = 0; i < folders.size(); ++i)
        ini.WriteString("TickedFolders", std::to_string(i), folders[i]);
}
