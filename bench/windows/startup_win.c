/* startup_win.c - the time a Windows program takes to a shown window: the program is started, and
 * the time is taken when a visible top-level window of its process first exists; then it is ended.
 *   startup_win.exe PROGRAM.exe  ->  prints the milliseconds, or "none" after 60 s
 */
#include <stdio.h>
#include <windows.h>

static DWORD process;

static BOOL CALLBACK visibleOfProcess(HWND window, LPARAM found) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == process && IsWindowVisible(window)) {
        *(BOOL*)found = TRUE;
        return FALSE;
    }
    return TRUE;
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 2)
        return 2;
    STARTUPINFOW start;
    ZeroMemory(&start, sizeof start);
    start.cb = sizeof start;
    PROCESS_INFORMATION running;
    LARGE_INTEGER frequency, begun, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begun);
    if (!CreateProcessW(argv[1], NULL, NULL, NULL, FALSE, 0, NULL, NULL, &start, &running))
        return 1;
    process = running.dwProcessId;
    for (;;) {
        BOOL found = FALSE;
        EnumWindows(visibleOfProcess, (LPARAM)&found);
        QueryPerformanceCounter(&now);
        const double ms = 1000.0 * (double)(now.QuadPart - begun.QuadPart) / (double)frequency.QuadPart;
        if (found || ms > 60000) {
            if (found)
                printf("%.0f\n", ms);
            else
                printf("none\n");
            break;
        }
        Sleep(5);
    }
    TerminateProcess(running.hProcess, 0);
    WaitForSingleObject(running.hProcess, 5000);
    CloseHandle(running.hThread);
    CloseHandle(running.hProcess);
    return 0;
}
