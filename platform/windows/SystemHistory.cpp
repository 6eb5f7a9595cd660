// Internet Explorer's history through IUrlHistoryStg2: enumerated with IEnumSTATURL, cleared with
// ClearHistory.
#include "SystemHistory.h"

#include <windows.h>

#include <objbase.h>
#include <shlguid.h>
#include <urlhist.h>

#include "ComObjects.h"
#include "WinText.h"

namespace platform {
namespace {

using win::ComScope;
using win::Released;

constexpr int64_t kFileTimeTicksPerSecond = 10000000;
// FILETIME counts from 1601 and Unix time from 1970; this is the distance between them in seconds.
constexpr int64_t kFileTimeToUnixSeconds = 11644473600LL;

SystemHistoryStatus statusOf(HRESULT result) {
    return SUCCEEDED(result)     ? SystemHistoryStatus::Done
           : result == E_NOTIMPL ? SystemHistoryStatus::NotImplemented
                                 : SystemHistoryStatus::Failed;
}

// The high half is widened before the shift, which would otherwise overflow 32 bits. Zero means no
// time and stays 0 instead of becoming a large negative number; 116444736010000000 ticks are
// 11644473601 seconds, which gives 1.
int64_t unixSeconds(const FILETIME& time) {
    const int64_t ticks = int64_t(uint64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime);
    return ticks == 0 ? 0 : ticks / kFileTimeTicksPerSecond - kFileTimeToUnixSeconds;
}

HRESULT openStore(Released<IUrlHistoryStg2>& store) {
    return CoCreateInstance(CLSID_CUrlHistory, nullptr, CLSCTX_INPROC_SERVER, IID_IUrlHistoryStg2,
                            reinterpret_cast<void**>(&store.p));
}

} // namespace

SystemHistoryStatus readSystemHistory(std::vector<StatUrl>& entries) {
    // Declared first and so destroyed last, after the interfaces below have been released.
    ComScope com;
    Released<IUrlHistoryStg2> store;
    Released<IEnumSTATURL> items;
    HRESULT result = openStore(store);
    if (SUCCEEDED(result))
        result = store.p->EnumUrls(&items.p);
    if (FAILED(result))
        return statusOf(result);
    STATURL item{};
    item.cbSize = sizeof item;
    ULONG fetched = 0;
    while (items.p->Next(1, &item, &fetched) == S_OK && fetched == 1) {
        // Entries are appended to what the caller's list already holds, and missing strings become
        // empty ones.
        entries.push_back({item.pwcsUrl ? win::utf8(item.pwcsUrl) : std::string(),
                           item.pwcsTitle ? win::utf8(item.pwcsTitle) : std::string(),
                           unixSeconds(item.ftLastVisited), "Internet Explorer"});
        // The enumerator hands over ownership of both strings, and CoTaskMemFree accepts null.
        CoTaskMemFree(item.pwcsUrl);
        CoTaskMemFree(item.pwcsTitle);
        // Clears the freed pointers before the next call, which also needs cbSize set again.
        item = STATURL{};
        item.cbSize = sizeof item;
    }
    return SystemHistoryStatus::Done;
}

SystemHistoryStatus clearSystemHistory() {
    ComScope com;
    Released<IUrlHistoryStg2> store;
    HRESULT result = openStore(store);
    if (SUCCEEDED(result))
        result = store.p->ClearHistory();
    return statusOf(result);
}

} // namespace platform
