/*
 * Defines the framework's Application class: its operations, events, constants and description,
 * registered on first lookup. Event operations go through fireClassEvent, and several names are
 * bound to unsupportedOperation with a fixed label. A file-wide reference keeps the registered
 * application object alive. _RuntimeRegisterAppObject sets it, and releaseApplication drops it
 * after uninstalling the menu bar. Setting the MenuBar property both stores and installs the bar.
 */
#include "framework/classes/Application.h"

#include "framework/classes/ClassEvents.h"
#include "framework/classes/FolderItem.h"
#include "framework/classes/MenuBar.h"
#include "framework/classes/Unsupported.h"
#include "framework/runtime/ClassDescription.h"
#include "framework/runtime/ObjectArray.h"
#include "framework/runtime/Properties.h"

#include <chrono>
#include <iterator>
#include <thread>

namespace fw {

namespace {

// Owning reference to the registered application; empty before _RuntimeRegisterAppObject and after
// releaseApplication.
Ref<Object> theApplication;

// One instantiation per event, so each event-firing operation has its own function address for
// op<>.
template <Event Fired>
void fireEvent(Object* application)
{
    fireClassEvent(application, Fired);
}
void OpenDocument(Object* application, Object*) { fireClassEvent(application, Event::OpenDocument); }
void YieldToNextThread(Object*) { std::this_thread::yield(); }
void SleepCurrentThread(Object*, int32_t milliseconds)
{
    // Negative input is clamped to zero, so -5 sleeps for 0 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(milliseconds, 0)));
}
// Always reports the command as unhandled.
bool HandleMenuCommand(Object*, String*) { return false; }

// Returns nil when there are no bundle resources or no child with that name; otherwise opens the
// child as a picture.
Ref<Object> LoadPictureFromBundle(Object*, String* name)
{
    Ref<Object> resources = _GetApplicationBundleResources();
    if (!resources)
        return nullptr;
    Ref<Object> file = FolderItem::Child(resources.get(), name);
    return file ? FolderItem::OpenAsPicture(file.get()) : nullptr;
}

// Builds a new ObjectArray holding one retained reference to the MenuBar property, so the menu bar
// is reported as the only dependency.
Ref<Object> DependencyList(Object* application)
{
    auto list = static_ref_cast<ObjectArrayInstance>(RuntimeNewObject(ObjectArray::__Lookup()));
    list->elements.push_back(Ref<Object>::retain(objectProperty(application, Application::property<"MenuBar">)));
    return list;
}

// Used as template arguments of unsupportedOperation, so each needs static storage, hence named
// constexpr arrays.
constexpr char kDoEvents[] = "Application.DoEvents", kAddMenuHandler[] = "Application._AddMenuHandler",
               kAddPollable[] = "Application._AddPollableObject",
               kRemovePollable[] = "Application._RemovePollableObject", kAddTray[] = "Application.AddTrayItem",
               kRemoveTray[] = "Application.RemoveTrayItem", kDoSingleEvent[] = "Application._DoSingleEvent",
               kLoadSound[] = "Application._LoadBundleSound";

constexpr OperationRow kOperations[] = {
    // function, name, signature
    op<&fireEvent<Event::NewDocument>>("NewDocument", "%%"),
    op<&OpenDocument>("OpenDocument", "%%o<FolderItem>"),
    op<&unsupportedOperation<kDoEvents, void, int32_t>>("DoEvents", "%%i4"),
    op<&unsupportedOperation<kAddMenuHandler, void, String*, Object*>>("_AddMenuHandler", "%%so<Delegate>"),
    op<&unsupportedOperation<kAddPollable, void, Object*>>("_AddPollableObject", "%%o<Object>"),
    op<&unsupportedOperation<kRemovePollable, void, Object*>>("_RemovePollableObject", "%%o<Object>"),
    op<&unsupportedOperation<kAddTray, void, Object*>>("AddTrayItem", "%%o<TrayItem>"),
    op<&unsupportedOperation<kRemoveTray, void, Object*>>("RemoveTrayItem", "%%o<TrayItem>"),
    op<&YieldToNextThread>("YieldToNextThread", "%%"),
    op<&SleepCurrentThread>("SleepCurrentThread", "%%i4"),
    op<&unsupportedOperation<kDoSingleEvent>>("_DoSingleEvent", "%%"),
    op<&fireEvent<Event::EnableMenuItems>>("_EnableMenuItems", "%%"),
    op<&fireEvent<Event::Open>>("_CallOpen", "%%"),
    op<&HandleMenuCommand>("_HandleMenuCommand", "%b%s"),
    op<&LoadPictureFromBundle>("_LoadPictureFromBundle", "%o<Picture>%s"),
    op<&unsupportedOperation<kLoadSound, Ref<Object>, String*>>("_LoadBundleSound", "%o<Sound>%s"),
    op<&DependencyList>("__DependencyList", "%o<ObjectArray>%"),
};
// The table length must match operationCount from the header, which App's rowsFollowSlots check
// also relies on.
static_assert(std::size(kOperations) == Application::operationCount);

// clang-format off
constexpr Event kEvents[] = {
    Event::Open, Event::Close, Event::CancelClose, Event::NewDocument, Event::OpenDocument,
    Event::Activate, Event::Deactivate, Event::EnableMenuItems, Event::UnhandledException, Event::Quit,
};
// clang-format on

// clang-format off
constexpr ConstantRow kConstants[] = {
    // name                value
    {"StageDevelopment", 0},
    {"StageAlpha", 1},
    {"StageBeta", 2},
    {"StageFinal", 3},
    {"ExitSuccess", 0},
    {"ExitFailure", 1},
    {"FontUnitDefault", 0},
    {"FontUnitPixel", 1},
    {"FontUnitPoint", 2},
    {"FontUnitInch", 3},
    {"FontUnitMillimeter", 4},
};
// clang-format on

struct ApplicationInstance : Object {
    using Object::Object;
};

constexpr ClassDescription kDescription = {
    .name = "Application",
    .instances = instancesOf<ApplicationInstance>,
    .operations = kOperations,
    .properties = &Application::kProperties,
    .events = kEvents,
    .constants = kConstants,
};

} // namespace

namespace Application {

const ClassTable* __Lookup()
{
    // Function-local cache handed to registerClass by reference.
    static const ClassTable* table = nullptr;
    return registerClass(table, kDescription);
}

namespace MenuBar {
// The bar is retained into the property before it is installed, so the application holds its own
// reference; the int32_t argument is ignored.
void Set(Object* application, int32_t, Object* bar)
{
    setProperty(application, Application::property<"MenuBar">, Ref<Object>::retain(bar));
    fw::MenuBar::install(bar);
}
} // namespace MenuBar

} // namespace Application

// Replaces any earlier registered application, retaining the new one.
void _RuntimeRegisterAppObject(Object* application) { theApplication = Ref<Object>::retain(application); }

Object* registeredApplication() { return theApplication.get(); }

// The menu bar is uninstalled first. The reference is then moved into a local, so theApplication
// is already empty when the object is released as held leaves scope.
void releaseApplication()
{
    fw::MenuBar::install(nullptr);
    Ref<Object> held = std::move(theApplication);
}

} // namespace fw
