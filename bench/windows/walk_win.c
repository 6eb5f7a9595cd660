/* walk_win.c - the same-work floor of a junk scan on Windows: every folder read once with
 * FindFirstFileExW(FindExInfoBasic, FIND_FIRST_EX_LARGE_FETCH), hidden folders entered, version-control
 * folders (.git .hg .svn .bzr) and reparse points skipped, every file matched against the twelve
 * patterns of ../shared/bench/walk.c (case-insensitive, as Windows compares names), and the size of
 * each match taken from the listing; prints "path<TAB>size" per match and the totals on stderr.
 *   walk_win.exe FOLDER...
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

static const wchar_t* const PATS[] = {L"*.??$", L"*.~*",  L"*.syd",        L"*.bak",
                                      L"*.gid", L"*.tmp", L"~*.*",         L"*.ms",
                                      L"*.diz", L"*.---", L"mscreate.dir", L"0???????.nch"};
#define NPATS ((int)(sizeof PATS / sizeof PATS[0]))

static long long matches, folders, bytes;

/* '*' any run, '?' one character, letters compared without case. */
static int match(const wchar_t* p, const wchar_t* s) {
    const wchar_t *star = NULL, *resume = NULL;
    while (*s) {
        if (*p == L'*') {
            star = ++p;
            resume = s;
        } else if (*p == L'?' || towlower(*p) == towlower(*s)) {
            ++p;
            ++s;
        } else if (star) {
            p = star;
            s = ++resume;
        } else {
            return 0;
        }
    }
    while (*p == L'*')
        ++p;
    return *p == 0;
}

static int skipped(const wchar_t* name) {
    return !wcscmp(name, L".") || !wcscmp(name, L"..") || !_wcsicmp(name, L".git") ||
           !_wcsicmp(name, L".hg") || !_wcsicmp(name, L".svn") || !_wcsicmp(name, L".bzr");
}

static void walk(const wchar_t* folder) {
    wchar_t pattern[32768];
    WIN32_FIND_DATAW data;
    ++folders;
    swprintf(pattern, 32768, L"%ls\\*", folder);
    HANDLE find = FindFirstFileExW(pattern, FindExInfoBasic, &data, FindExSearchNameMatch, NULL,
                                   FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!skipped(data.cFileName)) {
                wchar_t below[32768];
                swprintf(below, 32768, L"%ls\\%ls", folder, data.cFileName);
                walk(below);
            }
            continue;
        }
        for (int i = 0; i < NPATS; ++i)
            if (match(PATS[i], data.cFileName)) {
                const long long size = ((long long)data.nFileSizeHigh << 32) | data.nFileSizeLow;
                ++matches;
                bytes += size;
                wprintf(L"%ls\\%ls\t%lld\n", folder, data.cFileName, size);
                break;
            }
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

int wmain(int argc, wchar_t** argv) {
    for (int i = 1; i < argc; ++i)
        walk(argv[i]);
    fwprintf(stderr, L"%lld matches, %lld bytes, %lld folders\n", matches, bytes, folders);
    return 0;
}
