// The weekly run is a task of the user's own in the Task Scheduler: it runs ashvale.exe from this
// program's folder with `clean --yes --quiet` once a week, as the user, without raised rights.
// The task is on when the scheduler holds it enabled, with its weekly schedule, running this copy
// of the program: a task that lost its schedule would never run, so it does not count as on.
#include "platform/WeeklyCleaning.h"

#include "ComObjects.h"
#include "WinText.h"

#include <QCoreApplication>
#include <QDir>

#include <oleauto.h>
#include <taskschd.h>

namespace platform {
namespace {

constexpr const wchar_t* kTaskName = L"Ashvale weekly cleaning";
// Present only in a definition whose weekly trigger the scheduler kept.
constexpr const wchar_t* kWeeklyMark = L"<ScheduleByWeek>";

class Bstr {
public:
    explicit Bstr(const std::wstring& text) : text_(SysAllocStringLen(text.data(), UINT(text.size()))) {}
    Bstr() = default;
    ~Bstr() { SysFreeString(text_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR get() const { return text_; }
    BSTR* out() { return &text_; }
    std::wstring_view view() const {
        return text_ ? std::wstring_view(text_, SysStringLen(text_)) : std::wstring_view();
    }

private:
    BSTR text_ = nullptr;
};

std::string failure(const char* what, HRESULT hr) {
    return std::string(what) + ": " + win::errorText(DWORD(hr));
}

std::wstring xmlEscaped(std::wstring_view text) {
    std::wstring out;
    for (const wchar_t c : text) {
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::wstring cleaningProgram() {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/ashvale.exe").toStdWString();
}

// Sunday at noon, or as soon after as the computer is on; never two runs at once, and a run that
// hangs ends after an hour.
std::wstring taskDefinition() {
    return LR"(<?xml version="1.0" encoding="UTF-16"?>
<Task version="1.2" xmlns="http://schemas.microsoft.com/windows/2004/02/mit/task">
  <RegistrationInfo>
    <Description>Ashvale: clean the junk files and traces of the saved settings</Description>
  </RegistrationInfo>
  <Triggers>
    <CalendarTrigger>
      <StartBoundary>2027-01-03T12:00:00</StartBoundary>
      <Enabled>true</Enabled>
      <ScheduleByWeek>
        <DaysOfWeek><Sunday /></DaysOfWeek>
        <WeeksInterval>1</WeeksInterval>
      </ScheduleByWeek>
    </CalendarTrigger>
  </Triggers>
  <Principals>
    <Principal id="Author">
      <LogonType>InteractiveToken</LogonType>
      <RunLevel>LeastPrivilege</RunLevel>
    </Principal>
  </Principals>
  <Settings>
    <MultipleInstancesPolicy>IgnoreNew</MultipleInstancesPolicy>
    <DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>
    <StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>
    <StartWhenAvailable>true</StartWhenAvailable>
    <ExecutionTimeLimit>PT1H</ExecutionTimeLimit>
    <Priority>7</Priority>
    <Enabled>true</Enabled>
  </Settings>
  <Actions Context="Author">
    <Exec>
      <Command>)" +
           xmlEscaped(cleaningProgram()) + LR"(</Command>
      <Arguments>clean --yes --quiet</Arguments>
    </Exec>
  </Actions>
</Task>
)";
}

// The scheduler's root folder for this user, connected for the object's life.
class Scheduler {
public:
    Scheduler() {
        HRESULT hr = CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskService,
                                      reinterpret_cast<void**>(&service_.p));
        if (SUCCEEDED(hr)) {
            VARIANT none;
            VariantInit(&none);
            hr = service_.p->Connect(none, none, none, none);
        }
        if (SUCCEEDED(hr)) {
            Bstr root(L"\\");
            hr = service_.p->GetFolder(root.get(), &root_.p);
        }
        if (FAILED(hr))
            error_ = failure("the Task Scheduler cannot be reached", hr);
    }
    const std::string& error() const { return error_; }
    ITaskService* service() const { return service_.p; }
    ITaskFolder* root() const { return root_.p; }

private:
    win::ComScope com_;
    win::Released<ITaskService> service_;
    win::Released<ITaskFolder> root_;
    std::string error_;
};

// Whether this scheduler keeps a weekly schedule at all: Wine's reads and writes no trigger.
bool keepsWeeklySchedule(ITaskService* service) {
    win::Released<ITaskDefinition> definition;
    if (FAILED(service->NewTask(0, &definition.p)))
        return false;
    Bstr written(taskDefinition()), read;
    if (FAILED(definition.p->put_XmlText(written.get())) || FAILED(definition.p->get_XmlText(read.out())))
        return false;
    return read.view().find(kWeeklyMark) != std::wstring_view::npos;
}

bool taskRunsWeekly(ITaskFolder* root) {
    win::Released<IRegisteredTask> task;
    Bstr name(kTaskName), xml;
    VARIANT_BOOL enabled = VARIANT_FALSE;
    if (FAILED(root->GetTask(name.get(), &task.p)) || FAILED(task.p->get_Enabled(&enabled)) ||
        FAILED(task.p->get_Xml(xml.out())))
        return false;
    // A task left by a copy of the program in another folder runs that copy, not this one.
    const std::wstring command = L"<Command>" + xmlEscaped(cleaningProgram()) + L"</Command>";
    return enabled == VARIANT_TRUE && xml.view().find(kWeeklyMark) != std::wstring_view::npos &&
           xml.view().find(command) != std::wstring_view::npos;
}

// Gone already counts as done.
HRESULT removeTask(ITaskFolder* root) {
    Bstr name(kTaskName);
    const HRESULT hr = root->DeleteTask(name.get(), 0);
    return hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) ? S_OK : hr;
}

} // namespace

WeeklyCleaningState weeklyCleaningState() {
    WeeklyCleaningState state;
    const Scheduler scheduler;
    if (!scheduler.error().empty()) {
        state.why = scheduler.error();
    } else if (!keepsWeeklySchedule(scheduler.service())) {
        state.why = QCoreApplication::translate("WeeklyCleaning",
                                                "this Task Scheduler does not keep a weekly schedule")
                        .toStdString();
    } else {
        state.available = true;
        state.on = taskRunsWeekly(scheduler.root());
    }
    return state;
}

Result setWeeklyCleaning(bool on) {
    const Scheduler scheduler;
    if (!scheduler.error().empty())
        return Result::Failure(scheduler.error());
    if (!on) {
        const HRESULT hr = removeTask(scheduler.root());
        if (FAILED(hr))
            return Result::Failure(failure("the task could not be removed", hr), int(hr));
        return {};
    }
    VARIANT none;
    VariantInit(&none);
    Bstr name(kTaskName), xml(taskDefinition());
    win::Released<IRegisteredTask> task;
    const HRESULT hr = scheduler.root()->RegisterTask(name.get(), xml.get(), TASK_CREATE_OR_UPDATE, none,
                                                      none, TASK_LOGON_INTERACTIVE_TOKEN, none, &task.p);
    if (FAILED(hr))
        return Result::Failure(failure("the task could not be registered", hr), int(hr));
    if (taskRunsWeekly(scheduler.root()))
        return {};
    // A task that would never run is not left behind looking like the weekly cleaning.
    (void)removeTask(scheduler.root()); // the answer below is the same whether it went or not
    return Result::Failure("the Task Scheduler did not keep the weekly schedule");
}

} // namespace platform
