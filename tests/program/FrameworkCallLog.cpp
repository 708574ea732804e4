/*
 * Records the framework calls the tests check. For each wrapped symbol there is a pair of
 * functions: a __wrap_ recorder notes the call in the process-wide log, then forwards it to the
 * __real_ function bound through an asm label. Every recorder writes into the single
 * FrameworkCallLog that frameworkCalls() returns, so all tests read and clear the same state.
 * Class-table recorders append a build when RuntimeNewClass returns, and later vtable and
 * attribute calls are attached to the build that owns them. Named steps go through recordStep,
 * which runs an optional test hook after logging each step and before the caller forwards the real
 * call.
 */
#include "tests/program/FrameworkCallLog.h"

#include "about/AboutPicture.h"
#include "app/Module.h"
#include "framework/classes/Application.h"
#include "framework/classes/EventLoop.h"
#include "framework/classes/RectControl.h"
#include "framework/runtime/Delegate.h"
#include "framework/runtime/Properties.h"

#include <algorithm>

// The function-local static is made on first use, so the log exists whenever a recorder first
// runs, whatever the order of static initialisation.
FrameworkCallLog& frameworkCalls()
{
    static FrameworkCallLog log;
    return log;
}

// Resets everything except classBuilds. Class tables are built once per process, so clearing them
// would lose records that no later run makes again.
void FrameworkCallLog::clear()
{
    steps.clear();
    // Drops any hook a test installed, so it cannot fire during a later test's steps.
    beforeStep = nullptr;
    unhandled.clear();
    pictureGetterCalls = 0;
    listsBeforePictureGetter.clear();
    propertyLists.clear();
    controlSteps.clear();
    menuSetters.clear();
    delegates.clear();
    menuBarApplication = menuBarSet = nullptr;
}

// Each recorder is named __wrap_<symbol> and reaches the real function as
// __real_<symbol>; the symbols are listed in CMakeLists.txt.
#define LV_REAL(symbol) asm("__real_" #symbol)
// An asm label replaces the function's mangled C++ name with the given symbol, so an ordinary C++
// function can serve as the linker's wrapper, or can reach the wrapped original.
#define LV_WRAP(symbol) asm("__wrap_" #symbol)

namespace {

// A control by its name, a window by its class's name.
std::string nameOf(fw::Object* object)
{
    // A RectControl is named by its Name property. Anything else is named by its class table's
    // name, as a window is in "frmMain.frmMain: list". A null object that reaches the second line
    // gives "nil".
    if (fw::RuntimeObjectIsa(object, fw::RectControl::__Lookup()))
        return std::string(fw::textProperty(object, fw::RectControl::property<"Name">));
    return object ? std::string(object->classTable()->name->view()) : std::string("nil");
}

void recordControlStep(fw::Object* object, const char* step)
{
    // Entries read "<name>: <step>", for example "cmdRead: TextUnit".
    frameworkCalls().controlSteps.push_back(nameOf(object) + ": " + step);
}

void recordMenuSetter(const char* setter, std::string_view value)
{
    // Setter and value are joined by one space, so an empty value leaves a trailing space, as in
    // "KeyboardShortcut ".
    frameworkCalls().menuSetters.push_back(std::string(setter) + " " + std::string(value));
}

void recordStep(const char* step)
{
    FrameworkCallLog& log = frameworkCalls();
    // The step is stored before the hook runs, so the hook receives the logged string and can
    // check the whole sequence up to and including it.
    log.steps.emplace_back(step);
    if (log.beforeStep)
        log.beforeStep(log.steps.back());
}

} // namespace

// The module finaliser's seven releases.
void realDirtyWindowsExit() LV_REAL(_ZN2fw13WindowSupport13mDirtyWindows6__ExitEv);
void realWindowsExit() LV_REAL(_ZN2fw13WindowSupport7Windows6__ExitEv);
void realArrayMapExit() LV_REAL(_ZN2fw13Introspection9ArrayInfo9mArrayMap6__ExitEv);
void realClassFQNMapExit() LV_REAL(_ZN2fw13Introspection9ClassInfo17sClassFQNToRefMap6__ExitEv);
void realClassRefMapExit() LV_REAL(_ZN2fw13Introspection9ClassInfo12sClassRefMap6__ExitEv);
void realImplicitWindowListExit() LV_REAL(_ZN2fw20_mImplicitWindowList6__ExitEv);
void realMenuBarInstanceExit() LV_REAL(_ZN8MenuBar117_implicitInstance6__ExitEv);

// Each exit recorder logs its step first and only then runs the release, so a beforeStep hook sees
// the framework as it stood just before that release.
void recordDirtyWindowsExit() LV_WRAP(_ZN2fw13WindowSupport13mDirtyWindows6__ExitEv);
void recordDirtyWindowsExit()
{
    recordStep("WindowSupport.mDirtyWindows.__Exit");
    realDirtyWindowsExit();
}
void recordWindowsExit() LV_WRAP(_ZN2fw13WindowSupport7Windows6__ExitEv);
void recordWindowsExit()
{
    recordStep("WindowSupport.Windows.__Exit");
    realWindowsExit();
}
void recordArrayMapExit() LV_WRAP(_ZN2fw13Introspection9ArrayInfo9mArrayMap6__ExitEv);
void recordArrayMapExit()
{
    recordStep("Introspection.ArrayInfo.mArrayMap.__Exit");
    realArrayMapExit();
}
void recordClassFQNMapExit() LV_WRAP(_ZN2fw13Introspection9ClassInfo17sClassFQNToRefMap6__ExitEv);
void recordClassFQNMapExit()
{
    recordStep("Introspection.ClassInfo.sClassFQNToRefMap.__Exit");
    realClassFQNMapExit();
}
void recordClassRefMapExit() LV_WRAP(_ZN2fw13Introspection9ClassInfo12sClassRefMap6__ExitEv);
void recordClassRefMapExit()
{
    recordStep("Introspection.ClassInfo.sClassRefMap.__Exit");
    realClassRefMapExit();
}
void recordImplicitWindowListExit() LV_WRAP(_ZN2fw20_mImplicitWindowList6__ExitEv);
void recordImplicitWindowListExit()
{
    recordStep("_mImplicitWindowList.__Exit");
    realImplicitWindowListExit();
}
void recordMenuBarInstanceExit() LV_WRAP(_ZN8MenuBar117_implicitInstance6__ExitEv);
void recordMenuBarInstanceExit()
{
    recordStep("MenuBar1._implicitInstance.__Exit");
    realMenuBarInstanceExit();
}

// Class registration.
fw::ClassTable* realNewClass(const fw::ClassTable*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
    LV_REAL(_ZN2fw15RuntimeNewClassEPKNS_10ClassTableEiiiiii);
fw::ClassTable* recordNewClass(const fw::ClassTable*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)
    LV_WRAP(_ZN2fw15RuntimeNewClassEPKNS_10ClassTableEiiiiii);
fw::ClassTable* recordNewClass(const fw::ClassTable* parent, int32_t members, int32_t reserved1, int32_t events,
                               int32_t reserved2, int32_t properties, int32_t classAttributes)
{
    // The real call must come first: later table calls are matched to a build by the table pointer
    // it returns.
    fw::ClassTable* table = realNewClass(parent, members, reserved1, events, reserved2, properties, classAttributes);
    // Appending in creation order keeps the most recently made class table at the back, which
    // recordNewVtable relies on.
    frameworkCalls().classBuilds.push_back(
        {table, parent, members, reserved1, events, reserved2, properties, classAttributes});
    return table;
}

std::vector<fw::TypedCode> realNewVtable(int32_t) LV_REAL(_ZN2fw16RuntimeNewVtableEi);
std::vector<fw::TypedCode> recordNewVtable(int32_t) LV_WRAP(_ZN2fw16RuntimeNewVtableEi);
std::vector<fw::TypedCode> recordNewVtable(int32_t count)
{
    // The table of operations belongs to the class table made last.
    if (!frameworkCalls().classBuilds.empty()) {
        // The vtable is credited to the newest build. If no class has been made yet, the call is
        // forwarded without being logged.
        ClassBuild& build = frameworkCalls().classBuilds.back();
        // operationsAttached is read before the real call runs, so it counts the operations the
        // table held before this vtable existed.
        build.calls.push_back({TableCall::NewVtable, count, std::nullopt, build.table->operations.size()});
    }
    return realNewVtable(count);
}

fw::Attribute* realAllocateAttributeTable(std::vector<fw::MemberEntry>&, fw::MemberEntry&, int32_t)
    LV_REAL(_ZN2fw29RuntimeAllocateAttributeTableERSt6vectorINS_11MemberEntryESaIS1_EERS1_i);
fw::Attribute* recordAllocateAttributeTable(std::vector<fw::MemberEntry>&, fw::MemberEntry&, int32_t)
    LV_WRAP(_ZN2fw29RuntimeAllocateAttributeTableERSt6vectorINS_11MemberEntryESaIS1_EERS1_i);
fw::Attribute* recordAllocateAttributeTable(std::vector<fw::MemberEntry>& members, fw::MemberEntry& entry,
                                            int32_t count)
{
    auto& builds = frameworkCalls().classBuilds;
    // Searches newest first for the build whose class table owns the members vector passed in,
    // comparing data pointers. For example, if class A's table was made and then B's, allocating
    // A's attributes skips B and attaches to A. With no match, the call is still forwarded but
    // goes unlogged.
    auto build = std::find_if(builds.rbegin(), builds.rend(),
                              [&](const ClassBuild& b) { return b.table->members.data() == members.data(); });
    if (build != builds.rend())
        build->calls.push_back({TableCall::AllocateAttributeTable, count, entry, build->table->operations.size()});
    return realAllocateAttributeTable(members, entry, count);
}

// The application object at start-up.
void realMenuBarSet(fw::Object*, int32_t, fw::Object*) LV_REAL(_ZN2fw11Application7MenuBar3SetEPNS_6ObjectEiS3_);
void recordMenuBarSet(fw::Object*, int32_t, fw::Object*) LV_WRAP(_ZN2fw11Application7MenuBar3SetEPNS_6ObjectEiS3_);
// The step is logged before forwarding. Only the last application and bar are kept, so an earlier
// set is overwritten.
void recordMenuBarSet(fw::Object* application, int32_t zero, fw::Object* bar)
{
    recordStep("Application.MenuBar set");
    frameworkCalls().menuBarApplication = application;
    frameworkCalls().menuBarSet = bar;
    realMenuBarSet(application, zero, bar);
}
void realRegisterApp(fw::Object*) LV_REAL(_ZN2fw25_RuntimeRegisterAppObjectEPNS_6ObjectE);
void recordRegisterApp(fw::Object*) LV_WRAP(_ZN2fw25_RuntimeRegisterAppObjectEPNS_6ObjectE);
void recordRegisterApp(fw::Object* application)
{
    recordStep("RuntimeRegisterAppObject");
    realRegisterApp(application);
}

// The road of an exception that nothing caught.
void realUnhandled(fw::Object*) LV_REAL(_ZN2fw19_UnhandledExceptionEPNS_6ObjectE);
void recordUnhandled(fw::Object*) LV_WRAP(_ZN2fw19_UnhandledExceptionEPNS_6ObjectE);
// The exception object is logged before forwarding, so it is recorded even if the real handler
// never returns here.
void recordUnhandled(fw::Object* exception)
{
    frameworkCalls().unhandled.push_back(exception);
    realUnhandled(exception);
}

// The About picture getter.
fw::Ref<fw::Object> realPictureGetter() LV_REAL(_Z20AboutLirraRorovEzavev);
fw::Ref<fw::Object> recordPictureGetter() LV_WRAP(_Z20AboutLirraRorovEzavev);
fw::Ref<fw::Object> recordPictureGetter()
{
    ++frameworkCalls().pictureGetterCalls;
    // Stores how many property lists had been handed over when the getter ran. A value of 3 means
    // three lists preceded this fetch, which lets a test place the picture fetch among control
    // creations.
    frameworkCalls().listsBeforePictureGetter.push_back(frameworkCalls().propertyLists.size());
    return realPictureGetter();
}

// Property lists.
void realMassPropertySetter(fw::Object*, fw::String*)
    LV_REAL(_ZN2fw25RuntimeMassPropertySetterEPNS_6ObjectEPNS_6StringE);
void recordMassPropertySetter(fw::Object*, fw::String*)
    LV_WRAP(_ZN2fw25RuntimeMassPropertySetterEPNS_6ObjectEPNS_6StringE);
void recordMassPropertySetter(fw::Object* object, fw::String* list)
{
    // A null list is logged as an empty string. The "list" control step is noted before the real
    // setter runs.
    frameworkCalls().propertyLists.push_back({object, list ? std::string(list->view()) : std::string()});
    recordControlStep(object, "list");
    realMassPropertySetter(object, list);
}

// The steps of making a control: its presets, its list, its binding.
void realPushButtonTextUnit(fw::Object*, int32_t, uint8_t) LV_REAL(_ZN2fw10PushButton8TextUnit3SetEPNS_6ObjectEih);
void recordPushButtonTextUnit(fw::Object*, int32_t, uint8_t) LV_WRAP(_ZN2fw10PushButton8TextUnit3SetEPNS_6ObjectEih);
// Each preset setter logs "<control>: <setter>" before forwarding, so controlSteps shows whether
// the preset came before the control's list.
void recordPushButtonTextUnit(fw::Object* button, int32_t zero, uint8_t unit)
{
    recordControlStep(button, "TextUnit");
    realPushButtonTextUnit(button, zero, unit);
}
void realTextAreaTextUnit(fw::Object*, int32_t, uint8_t) LV_REAL(_ZN2fw8TextArea8TextUnit3SetEPNS_6ObjectEih);
void recordTextAreaTextUnit(fw::Object*, int32_t, uint8_t) LV_WRAP(_ZN2fw8TextArea8TextUnit3SetEPNS_6ObjectEih);
void recordTextAreaTextUnit(fw::Object* area, int32_t zero, uint8_t unit)
{
    recordControlStep(area, "TextUnit");
    realTextAreaTextUnit(area, zero, unit);
}
void realLabelTextUnit(fw::Object*, int32_t, uint8_t) LV_REAL(_ZN2fw5Label8TextUnit3SetEPNS_6ObjectEih);
void recordLabelTextUnit(fw::Object*, int32_t, uint8_t) LV_WRAP(_ZN2fw5Label8TextUnit3SetEPNS_6ObjectEih);
void recordLabelTextUnit(fw::Object* label, int32_t zero, uint8_t unit)
{
    recordControlStep(label, "TextUnit");
    realLabelTextUnit(label, zero, unit);
}
void realLabelTextSize(fw::Object*, int32_t, float) LV_REAL(_ZN2fw5Label8TextSize3SetEPNS_6ObjectEif);
void recordLabelTextSize(fw::Object*, int32_t, float) LV_WRAP(_ZN2fw5Label8TextSize3SetEPNS_6ObjectEif);
void recordLabelTextSize(fw::Object* label, int32_t zero, float size)
{
    // Logged under the setter's name only; the size value itself is not recorded.
    recordControlStep(label, "TextSize");
    realLabelTextSize(label, zero, size);
}
void realCanvasBackdrop(fw::Object*, int32_t, fw::Object*) LV_REAL(_ZN2fw6Canvas8Backdrop3SetEPNS_6ObjectEiS3_);
void recordCanvasBackdrop(fw::Object*, int32_t, fw::Object*) LV_WRAP(_ZN2fw6Canvas8Backdrop3SetEPNS_6ObjectEiS3_);
void recordCanvasBackdrop(fw::Object* canvas, int32_t zero, fw::Object* picture)
{
    // The backdrop picture is not recorded, only the step on the canvas.
    recordControlStep(canvas, "Backdrop");
    realCanvasBackdrop(canvas, zero, picture);
}
void realAddEventHandler(fw::Object*, int32_t, void (*)(fw::Object*), fw::Object*)
    LV_REAL(_ZN2fw22RuntimeAddEventHandlerEPNS_6ObjectEiPFvS1_ES1_);
void recordAddEventHandler(fw::Object*, int32_t, void (*)(fw::Object*), fw::Object*)
    LV_WRAP(_ZN2fw22RuntimeAddEventHandlerEPNS_6ObjectEiPFvS1_ES1_);
// Every handler added is logged as "Action bound", whatever the event number.
void recordAddEventHandler(fw::Object* button, int32_t event, void (*stub)(fw::Object*), fw::Object* delegate)
{
    recordControlStep(button, "Action bound");
    realAddEventHandler(button, event, stub, delegate);
}

// A menu node's setters.
void realMenuName(fw::Object*, int32_t, fw::String*) LV_REAL(_ZN2fw8MenuItem4Name3SetEPNS_6ObjectEiPNS_6StringE);
void recordMenuName(fw::Object*, int32_t, fw::String*) LV_WRAP(_ZN2fw8MenuItem4Name3SetEPNS_6ObjectEiPNS_6StringE);
void recordMenuName(fw::Object* node, int32_t zero, fw::String* name)
{
    // A null string is logged as "(nil)", which tells it apart from an empty name, logged as "Name
    // ".
    recordMenuSetter("Name", name ? name->view() : "(nil)");
    realMenuName(node, zero, name);
}
void realMenuText(fw::Object*, int32_t, fw::String*) LV_REAL(_ZN2fw8MenuItem4Text3SetEPNS_6ObjectEiPNS_6StringE);
void recordMenuText(fw::Object*, int32_t, fw::String*) LV_WRAP(_ZN2fw8MenuItem4Text3SetEPNS_6ObjectEiPNS_6StringE);
void recordMenuText(fw::Object* node, int32_t zero, fw::String* text)
{
    recordMenuSetter("Text", text ? text->view() : "(nil)");
    realMenuText(node, zero, text);
}
void realMenuShortcut(fw::Object*, int32_t, fw::String*)
    LV_REAL(_ZN2fw8MenuItem16KeyboardShortcut3SetEPNS_6ObjectEiPNS_6StringE);
void recordMenuShortcut(fw::Object*, int32_t, fw::String*)
    LV_WRAP(_ZN2fw8MenuItem16KeyboardShortcut3SetEPNS_6ObjectEiPNS_6StringE);
void recordMenuShortcut(fw::Object* node, int32_t zero, fw::String* shortcut)
{
    recordMenuSetter("KeyboardShortcut", shortcut ? shortcut->view() : "(nil)");
    realMenuShortcut(node, zero, shortcut);
}
void realMenuAutoEnable(fw::Object*, int32_t, bool) LV_REAL(_ZN2fw8MenuItem10AutoEnable3SetEPNS_6ObjectEib);
void recordMenuAutoEnable(fw::Object*, int32_t, bool) LV_WRAP(_ZN2fw8MenuItem10AutoEnable3SetEPNS_6ObjectEib);
void recordMenuAutoEnable(fw::Object* node, int32_t zero, bool autoEnable)
{
    // The flag is logged as the text true or false.
    recordMenuSetter("AutoEnable", autoEnable ? "true" : "false");
    realMenuAutoEnable(node, zero, autoEnable);
}

// Delegates.
fw::Ref<fw::DelegateInstance> realCreateDelegate(fw::TypedCode, fw::TypedCode, fw::Object*, fw::String*, int32_t)
    LV_REAL(_ZN2fw21RuntimeCreateDelegateENS_9TypedCodeES0_PNS_6ObjectEPNS_6StringEi);
fw::Ref<fw::DelegateInstance> recordCreateDelegate(fw::TypedCode, fw::TypedCode, fw::Object*, fw::String*, int32_t)
    LV_WRAP(_ZN2fw21RuntimeCreateDelegateENS_9TypedCodeES0_PNS_6ObjectEPNS_6StringEi);
fw::Ref<fw::DelegateInstance> recordCreateDelegate(fw::TypedCode invoker, fw::TypedCode code, fw::Object* target,
                                                   fw::String* parameters, int32_t flags)
{
    // The parameter string is copied, as an empty string when null, so the log keeps it after the
    // framework string is gone.
    frameworkCalls().delegates.push_back(
        {invoker, code, target, parameters ? std::string(parameters->view()) : std::string(), flags});
    return realCreateDelegate(invoker, code, target, parameters, flags);
}
