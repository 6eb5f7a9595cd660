/*
 * Reads the Recycle Bin through the shell's folder interfaces and puts single items back by
 * running a command from their context menu. The constructor binds the bin's folder, and a failure
 * there leaves the object invalid, so listings come back empty and a restore returns false.
 * Listing, counting and restoring share one enumeration loop, which hands a visitor one item at a
 * time. Shell item IDs live only during that visit; callers get plain strings, and a restore walks
 * the bin again to find the item those strings describe.
 */
#include "RecycleBinFolder.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <propkey.h>

namespace platform::win {
namespace {

// The column of the bin's view that shows where an item came from, when the folder does not
// answer for the property itself (Wine's does not).
constexpr UINT kOriginalFolderColumn = 1;

// StrRetToStrW also releases a string the STRRET owns, so each STRRET may be converted only once.
// The item is needed because the text may be stored as an offset inside its ID.
std::wstring textOf(STRRET& value, PCUITEMID_CHILD item) {
    wchar_t* text = nullptr;
    if (FAILED(StrRetToStrW(&value, item, &text)) || !text)
        return {};
    std::wstring result(text);
    CoTaskMemFree(text);
    return result;
}

// An empty result means the path is unknown: half a path is never returned. "C:\Docs" and "a.txt"
// give "C:\Docs\a.txt", while "C:\" already ends in a separator and gets no second one.
std::wstring joined(std::wstring folder, const std::wstring& name) {
    if (folder.empty() || name.empty())
        return {};
    if (folder.back() != L'\\')
        folder += L'\\';
    return folder + name;
}

bool isRestoreCommand(IContextMenu* menu, HMENU items, int position, UINT firstId) {
    const UINT id = GetMenuItemID(items, position);
    // A submenu has the ID -1 and a separator normally 0, so neither passes as a command.
    if (id == UINT(-1) || id < firstId)
        return false;
    wchar_t verb[64] = L"";
    if (SUCCEEDED(menu->GetCommandString(id - firstId, GCS_VERBW, nullptr, reinterpret_cast<char*>(verb),
                                         ARRAYSIZE(verb))) &&
        lstrcmpiW(verb, L"undelete") == 0)
        return true;
    // Wine names no verbs: its Restore command is known by its text.
    wchar_t text[64] = L"";
    GetMenuStringW(items, UINT(position), text, ARRAYSIZE(text), MF_BYPOSITION);
    std::wstring plain;
    // The ampersand marks the access key: "&Restore" is compared as "Restore".
    for (const wchar_t* c = text; *c; ++c)
        if (*c != L'&')
            plain += *c;
    return lstrcmpiW(plain.c_str(), L"Restore") == 0;
}

} // namespace

// "C:\bin\x.txt" gives "x.txt"; a path that ends in a separator gives an empty name.
std::wstring binItemName(const std::wstring& parsingName) {
    const size_t separator = parsingName.find_last_of(L"\\/");
    return separator == std::wstring::npos ? parsingName : parsingName.substr(separator + 1);
}

RecycleBinFolder::RecycleBinFolder() {
    // Wine's listing of a bin it cannot use frees memory it never had: a bin the shell cannot
    // count is not listed at all.
    SHQUERYRBINFO counted{};
    counted.cbSize = sizeof counted;
    // A null root asks about the bins of all drives together.
    if (FAILED(SHQueryRecycleBinW(nullptr, &counted)))
        return;
    Released<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(&desktop.p)))
        return;
    PIDLIST_ABSOLUTE bin = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, CSIDL_BITBUCKET, &bin)))
        return;
    if (FAILED(
            desktop.p->BindToObject(bin, nullptr, IID_IShellFolder2, reinterpret_cast<void**>(&folder_.p))))
        folder_.p = nullptr;
    CoTaskMemFree(bin);
}

// The visitor returns true to go on and false to stop. The item is freed right after each visit,
// so a visitor must copy what it needs and never keep the pointer.
template <typename Visit> void RecycleBinFolder::forEachItem(Visit visit) const {
    if (!valid())
        return;
    Released<IEnumIDList> items;
    const SHCONTF kinds = SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN;
    // An empty folder may answer S_FALSE with no enumerator, which is a success code, so the test
    // is for S_OK itself.
    if (folder_.p->EnumObjects(nullptr, kinds, &items.p) != S_OK || !items.p)
        return;
    PITEMID_CHILD item = nullptr;
    bool more = true;
    while (more && items.p->Next(1, &item, nullptr) == S_OK) {
        more = visit(item);
        CoTaskMemFree(item);
    }
}

std::wstring RecycleBinFolder::parsingName(PCUITEMID_CHILD item) const {
    STRRET name;
    if (FAILED(folder_.p->GetDisplayNameOf(item, SHGDN_FORPARSING, &name)))
        return {};
    return textOf(name, item);
}

// The folder an item came from and the name it had there (the name as the user edits it, which
// keeps its extension).
std::wstring RecycleBinFolder::originalPath(PCUITEMID_CHILD item) const {
    STRRET name;
    if (FAILED(folder_.p->GetDisplayNameOf(item, SHGDN_INFOLDER | SHGDN_FOREDITING, &name)))
        return {};
    const std::wstring originalName = textOf(name, item);
    const SHCOLUMNID from = {FMTID_Displaced, PID_DISPLACED_FROM};
    VARIANT value;
    VariantInit(&value);
    if (SUCCEEDED(folder_.p->GetDetailsEx(item, &from, &value)) && value.vt == VT_BSTR) {
        // The text is copied before VariantClear frees the BSTR. Once the property answers with a
        // string, the column is not consulted, even if that string is empty.
        std::wstring folder(value.bstrVal, SysStringLen(value.bstrVal));
        VariantClear(&value);
        return joined(folder, originalName);
    }
    VariantClear(&value);
    SHELLDETAILS details{};
    if (FAILED(folder_.p->GetDetailsOf(item, kOriginalFolderColumn, &details)))
        return {};
    return joined(textOf(details.str, item), originalName);
}

std::map<std::wstring, int> RecycleBinFolder::nameCounts() const {
    std::map<std::wstring, int> counts;
    forEachItem([&](PCUITEMID_CHILD item) {
        // Items whose parsing name cannot be read are counted together under the empty name.
        ++counts[binItemName(parsingName(item))];
        return true;
    });
    return counts;
}

std::vector<BinItem> RecycleBinFolder::items() const {
    std::vector<BinItem> result;
    forEachItem([&](PCUITEMID_CHILD item) {
        result.push_back(described(item));
        return true;
    });
    return result;
}

std::vector<BinItem> RecycleBinFolder::itemsNamed(const std::set<std::wstring>& names) const {
    std::vector<BinItem> result;
    forEachItem([&](PCUITEMID_CHILD item) {
        if (names.count(binItemName(parsingName(item))))
            result.push_back(described(item));
        return true;
    });
    return result;
}

BinItem RecycleBinFolder::described(PCUITEMID_CHILD item) const {
    const std::wstring parsing = parsingName(item);
    // Only a drive path counts as a real location: "C:\a" does, "C:\" alone or a name without a
    // drive does not, and realPath then stays empty.
    const bool isPath = parsing.size() > 3 && parsing[1] == L':' && parsing[2] == L'\\';
    return {binItemName(parsing), isPath ? parsing : std::wstring(), originalPath(item)};
}

bool RecycleBinFolder::restore(const BinItem& wanted) const {
    bool restored = false;
    forEachItem([&](PCUITEMID_CHILD item) {
        const BinItem found = described(item);
        // All three fields must match, since a name alone may be shared by several items. The walk
        // ends at the first match, whether or not its restore succeeds.
        if (found.name != wanted.name || found.realPath != wanted.realPath ||
            found.originalPath != wanted.originalPath)
            return true;
        restored = invokeRestore(item);
        return false;
    });
    return restored;
}

// The item's Restore command from its own menu: the "undelete" verb where the shell names verbs,
// else the command of that text.
bool RecycleBinFolder::invokeRestore(PCUITEMID_CHILD item) const {
    Released<IContextMenu> menu;
    PCUITEMID_CHILD items[] = {item};
    if (FAILED(folder_.p->GetUIObjectOf(nullptr, 1, items, IID_IContextMenu, nullptr,
                                        reinterpret_cast<void**>(&menu.p))))
        return false;
    // Starting at 1 keeps command IDs apart from the 0 of separators. The shell's own calls take
    // offsets from this number, so ID 5 is passed as 4.
    constexpr UINT kFirstId = 1;
    HMENU commands = CreatePopupMenu();
    if (!commands)
        return false;
    bool invoked = false;
    if (SUCCEEDED(menu.p->QueryContextMenu(commands, 0, kFirstId, 0x7fff, CMF_NORMAL))) {
        for (int i = 0; i < GetMenuItemCount(commands) && !invoked; ++i) {
            if (!isRestoreCommand(menu.p, commands, i, kFirstId))
                continue;
            CMINVOKECOMMANDINFO command{};
            command.cbSize = sizeof command;
            command.fMask = CMIC_MASK_FLAG_NO_UI;
            command.lpVerb = MAKEINTRESOURCEA(GetMenuItemID(commands, i) - kFirstId);
            command.nShow = SW_HIDE;
            // Success means the shell accepted the command; if it fails, the loop goes on to look
            // for another matching entry.
            invoked = SUCCEEDED(menu.p->InvokeCommand(&command));
        }
    }
    DestroyMenu(commands);
    return invoked;
}

} // namespace platform::win
