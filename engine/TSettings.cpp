/*
 * Carries the engine's choices, the ticked folders and the window layout to and from the sections
 * of an ini file. Reading and writing the choices walk the same two key tables, so both directions
 * agree on keys and order. Lists are kept as a Num count with each entry under its index. Export
 * and import wrap the same section functions and add an ID, which import checks before it touches
 * the engine.
 */
#include "TSettings.h"

#include <algorithm>
#include <iterator>

#include <string>
#include <vector>

#include "PathText.h"
#include "TEngine.h"
#include "TIniFile.h"
#include "TextFormat.h"
#include "platform/Files.h"
#include "platform/PathSyntax.h"

namespace {

// Ties an ini key to the flag it fills through a pointer to member, so one loop serves a whole
// table.
struct BoolKey {
    const char* key;
    bool TScanChoices::*field;
};

// [Common] in file order; FileAttr and bUnusedDate are integers and stand at their places.
const BoolKey kBoolKeysAfterAttr[] = {{"bSearchZero", &TScanChoices::SearchZeroByte}};
// A row added here is both loaded and saved with no further code. Renaming a key makes the value
// in existing files go unread, and the flag then keeps what it held.
const BoolKey kBoolKeysAfterUnused[] = {
    {"bSearchLink", &TScanChoices::SearchInvalidLinks},
    {"bSearchTemp", &TScanChoices::SearchTempFolder},
    {"bClearRB", &TScanChoices::EmptyTrash},
    {"bRemoveEmpty", &TScanChoices::RemoveFoldersLeftEmpty},
    {"bIECache", &TScanChoices::ClearBrowserCache},
    {"bIECookies", &TScanChoices::ClearCookies},
    {"bIEHistory", &TScanChoices::ClearHistory},
    {"bIETyped", &TScanChoices::ClearTypedAddresses},
    {"bStartMenuDoc", &TScanChoices::ClearRecentDocuments},
    {"bStartMenuRun", &TScanChoices::ClearRunHistory},
    {"bSearchThumbs", &TScanChoices::SearchStaleThumbnails},
    {"bSiteData", &TScanChoices::ClearSiteData},
    {"bSearchCaches", &TScanChoices::SearchCaches},
};

// Blank values are skipped, so a, blank, b under successive indexes gives {a, b}: a position in
// the result need not be the index in the file.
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
        // A second match makes the spelling ambiguous: with "Docs" and "docs" side by side, "DOCS"
        // yields an empty string, the same answer as no match at all.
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
    // An entry that UpperCase would change was not stored upper-cased, so it is kept even when its
    // folder is gone.
    if (platform::directoryExists(entry) || entry != UpperCase(entry))
        return entry;
    // The walk below needs a root to start from; a relative entry has none and stays as it is.
    const size_t rootLength = platform::pathRootLength(entry);
    if (rootLength == 0)
        return entry;
    std::string spelled = entry.substr(0, rootLength);
    platform::DirectoryReader folder;
    // Respells one name per turn: for "/DATA/OLD" with "/data/Old" on disk, spelled grows from "/"
    // to "/data" to "/data/Old". Any level that fails returns the whole entry as stored, never a
    // half-respelled path.
    for (size_t at = rootLength; at < entry.size();) {
        size_t end = at;
        while (end < entry.size() && !platform::isPathSeparator(entry[end]))
            ++end;
        const std::string_view name = std::string_view(entry).substr(at, end - at);
        // Steps over the separator; after the last name this passes the end of the entry and stops
        // the loop.
        at = end + 1;
        // Doubled separators give empty names, which would match no folder.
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

// One known section is enough, so a file holding only Window counts as settings.
bool IsSettingsFile(const TIniFile& ini) {
    constexpr const char* kSections[] = {"Common", "ExcludeFiles",  "ExcludeFolders",
                                         "Types",  "TickedFolders", "Window"};
    return std::any_of(std::begin(kSections), std::end(kSections),
                       [&](const char* section) { return ini.SectionExists(section); });
}

// A missing number or flag keeps the engine's present value, but the lists are replaced whole: a
// file without an ExcludeFiles section leaves ExcludedNames empty.
void ReadSettingsSections(const TIniFile& ini, TEngine& k) {
    k.Choices.IncludedAttributes =
        uint32_t(ini.ReadInteger("Common", "FileAttr", int(k.Choices.IncludedAttributes)));
    for (const BoolKey& b : kBoolKeysAfterAttr)
        k.Choices.*b.field = ini.ReadBool("Common", b.key, k.Choices.*b.field);
    k.Choices.UnusedDays = ini.ReadInteger("Common", "bUnusedDate", k.Choices.UnusedDays);
    for (const BoolKey& b : kBoolKeysAfterUnused)
        k.Choices.*b.field = ini.ReadBool("Common", b.key, k.Choices.*b.field);
    // Seen as signed, a negative number from the file shows up again: -1 is held as 0xFFFFFFFF. It
    // gives way to the default of a fresh TScanChoices, not to the value held before the read.
    if (int32_t(k.Choices.IncludedAttributes) < 0)
        k.Choices.IncludedAttributes = TScanChoices{}.IncludedAttributes;
    if (k.Choices.UnusedDays < 0)
        k.Choices.UnusedDays = 0;

    k.Choices.ExcludedNames.assign(readList(ini, "ExcludeFiles"));
    std::vector<std::string> folders = readList(ini, "ExcludeFolders");
    for (std::string& folder : folders)
        folder = storedExcludedFolder(std::move(folder));
    k.Choices.ExcludedFolders.assign(std::move(folders));

    std::vector<TJunkType> types;
    // A type is spread over three keys sharing an index, such as "0", "Desc0" and "Checked0".
    // Without a pattern the other two are ignored; without a Checked key the type comes in ticked.
    for (int i : ini.IndexedKeys("Types", "", ini.ReadInteger("Types", "Num", 0))) {
        const std::string index = std::to_string(i);
        std::string pattern = ini.ReadString("Types", index, "");
        if (pattern.empty())
            continue;
        types.push_back({pattern, ini.ReadString("Types", "Desc" + index, ""),
                         ini.ReadBool("Types", "Checked" + index, true)});
    }
    k.Choices.Types.assign(std::move(types));
}

// Must stay the mirror of ReadSettingsSections in keys and sections. It fills the ini object only
// through its Write calls; ExportSettings follows it with UpdateFile.
void WriteSettingsSections(TIniFile& ini, const TEngine& k) {
    ini.WriteInteger("Common", "FileAttr", int(k.Choices.IncludedAttributes));
    for (const BoolKey& b : kBoolKeysAfterAttr)
        ini.WriteBool("Common", b.key, k.Choices.*b.field);
    ini.WriteInteger("Common", "bUnusedDate", k.Choices.UnusedDays);
    for (const BoolKey& b : kBoolKeysAfterUnused)
        ini.WriteBool("Common", b.key, k.Choices.*b.field);

    writeList(ini, "ExcludeFiles", k.Choices.ExcludedNames);
    writeList(ini, "ExcludeFolders", k.Choices.ExcludedFolders);

    ini.WriteInteger("Types", "Num", k.Choices.Types.count());
    for (int i = 0; i < k.Choices.Types.count(); ++i) {
        const std::string index = std::to_string(i);
        ini.WriteString("Types", index, k.Choices.Types[i].pattern);
        ini.WriteString("Types", "Desc" + index, k.Choices.Types[i].description);
        ini.WriteBool("Types", "Checked" + index, k.Choices.Types[i].checked);
    }
}

// Only the choices and their lists are written here, not the ticked folders or the window layout.
// The result is that of UpdateFile.
bool ExportSettings(const std::string& path, const TEngine& engine) {
    TIniFile ini(path);
    ini.WriteString("Common", "ID", kExportId);
    WriteSettingsSections(ini, engine);
    return ini.UpdateFile(0666); // made to be carried elsewhere: the usual mode, not a private one
}

bool ImportSettings(const std::string& path, TEngine& engine) {
    TIniFile ini(path);
    // Checked before anything is read, so a false return leaves the engine as it was.
    if (ini.ReadString("Common", "ID", "") != kExportId)
        return false;
    ReadSettingsSections(ini, engine);
    return true;
}

// Unlike the excluded folders, these come back exactly as stored, with no respelling by what is on
// disk.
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

// The layout passed in supplies the defaults, so a value the file lacks keeps what the caller
// gave.
TWindowLayout ReadWindowLayout(const TIniFile& ini, TWindowLayout layout) {
    layout.left = ini.ReadInteger("Window", "Left", layout.left);
    layout.top = ini.ReadInteger("Window", "Top", layout.top);
    layout.width = ini.ReadInteger("Window", "Width", layout.width);
    layout.height = ini.ReadInteger("Window", "Height", layout.height);
    // One coordinate is enough: with Left alone in the file hasPosition is true and top stays the
    // caller's. Both flags are set from the file whatever the caller passed.
    layout.hasPosition = ini.ValueExists("Window", "Left") || ini.ValueExists("Window", "Top");
    layout.hasSize = ini.ValueExists("Window", "Width") || ini.ValueExists("Window", "Height");
    layout.pagesHeight = ini.ReadInteger("Window", "Splitter1", layout.pagesHeight);
    layout.chartWidth = ini.ReadInteger("Window", "Splitter2", layout.chartWidth);
    layout.state = ini.ReadInteger("Window", "State", layout.state);
    return layout;
}

void WriteWindowLayout(TIniFile& ini, const TWindowLayout& layout) {
    ini.WriteInteger("Window", "State", layout.state);
    // Without saveBounds the four bounds are not written, so this call leaves any already in the
    // ini alone, while the state and splitters are still updated.
    if (layout.saveBounds) {
        ini.WriteInteger("Window", "Left", layout.left);
        ini.WriteInteger("Window", "Top", layout.top);
        ini.WriteInteger("Window", "Width", layout.width);
        ini.WriteInteger("Window", "Height", layout.height);
    }
    ini.WriteInteger("Window", "Splitter1", layout.pagesHeight);
    ini.WriteInteger("Window", "Splitter2", layout.chartWidth);
}
