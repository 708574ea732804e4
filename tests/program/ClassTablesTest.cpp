// The program's four class tables: the order they are built in, what each
// asks the framework for, and their members as introspection sees and calls
// them.

#include "about/frmAbout.h"
#include "app/App.h"
#include "framework/classes/Application.h"
#include "framework/classes/Canvas.h"
#include "framework/classes/Label.h"
#include "framework/classes/MenuBar.h"
#include "framework/classes/PushButton.h"
#include "framework/classes/TextArea.h"
#include "framework/classes/Window.h"
#include "framework/runtime/Exception.h"
#include "framework/runtime/Introspection.h"
#include "framework/runtime/ObjectArray.h"
#include "palette/MenuBar1.h"
#include "palette/frmMain.h"
#include "tests/program/FrameworkCallLog.h"
#include "tests/support/ProgramFixture.h"

#include <algorithm>

namespace {

using ClassTablesTest = ProgramFixture;
using fw::Introspection::GetMembers;

// One member a class declares itself, as introspection lists it.
struct OwnMember {
    const char* name;
    const char* signature;
    // A slot below the parent's operation count replaces an inherited operation, and a slot at or
    // above it extends the table.
    size_t slot; // its place in the table of operations
};

// What one program class must look like. Lookup and parent are the __Lookup functions of the class
// and of the class it is built on.
struct ClassCase {
    const fw::ClassTable* (*lookup)();
    const fw::ClassTable* (*parent)();
    const char* name;
    // What the builder asks RuntimeNewClass for: member count, 0, event
    // count, 0, property count, class-attribute count.
    std::array<int32_t, 6> newClassArguments;
    // Size of the class's table of operations, parent slots included. For frmAbout that is 61,
    // with its own members in slots 51 to 60.
    size_t operations;
    // A public class must carry exactly one class attribute, __Scope = Public. A class that is not
    // public must carry none.
    bool publicClass;
    std::vector<OwnMember> own;                             // in introspection order
    // Events listed here must use the operation in that slot as their handler. Every other event
    // of the class must have a null handler.
    std::vector<std::pair<std::string, size_t>> handlers{}; // event, slot of its handler
};

// Built once on first use and shared by every test below. The order here is not the build order,
// which is why the build-order test sorts by position in the build log.
const std::vector<ClassCase>& classCases()
{
    static const std::vector<ClassCase> cases = {
        {App::__Lookup,
         fw::Application::__Lookup,
         "App",
         {48, 0, 10, 0, 19, 0},
         18,
         false,
         {{"Constructor", "%%", 17}}},
        {MenuBar1::__Lookup,
         fw::MenuBar::__Lookup,
         "MenuBar1.MenuBar1",
         {54, 0, 2, 0, 16, 1},
         27,
         true,
         {{"Untitled0", "%%", 25}, {"Untitled1", "%%", 26}, {"Constructor", "%%", 20}}},
        {frmMain::__Lookup,
         fw::Window::__Lookup,
         "frmMain.frmMain",
         {145, 0, 33, 0, 49, 1},
         66,
         true,
         {{"Layout", "%%", 51},
          {"CreateControls", "%%", 52},
          {"_CreateControls0", "%%", 53},
          {"cmdRead", "%o<PushButton>%", 54},
          {"cmdStop", "%o<PushButton>%", 55},
          {"cmdClose", "%o<PushButton>%", 56},
          {"cmdAbout", "%o<PushButton>%", 57},
          {"txtRead", "%o<TextArea>%", 58},
          {"cmdDoit", "%o<PushButton>%", 59},
          {"PushButton1", "%o<PushButton>%", 60},
          {"cmdRead_Action", "%%o<PushButton>", 61},
          {"cmdStop_Action", "%%o<PushButton>", 62},
          {"cmdClose_Action", "%%o<PushButton>", 63},
          {"cmdAbout_Action", "%%o<PushButton>", 64},
          {"cmdDoit_Action", "%%o<PushButton>", 65}},
         {{"Layout", 51}, {"CreateControls", 52}}},
        {frmAbout::__Lookup,
         fw::Window::__Lookup,
         "frmAbout.frmAbout",
         {140, 0, 33, 0, 49, 1},
         61,
         true,
         {{"Layout", "%%", 51},
          {"CreateControls", "%%", 52},
          {"_CreateControls0", "%%", 53},
          {"Canvas1", "%o<Canvas>%", 54},
          {"cmdExit", "%o<PushButton>%", 55},
          {"Label1", "%o<Label>%", 56},
          {"Label2", "%o<Label>%", 57},
          {"PushButton2", "%o<PushButton>%", 58},
          {"cmdExit_Action", "%%o<PushButton>", 59},
          {"PushButton2_Action", "%%o<PushButton>", 60}},
         {{"Layout", 51}, {"CreateControls", 52}}},
    };
    return cases;
}

// True only when the names match and hasValue is 1 exactly when a value is expected. With a value,
// its text must match too. So ("Hidden", nullptr) requires hasValue 0.
bool sameAttribute(const fw::Attribute& attribute, std::string_view name, const char* value)
{
    return attribute.name && attribute.name->view() == name && attribute.hasValue == (value ? 1 : 0) &&
           (!value || (attribute.value && attribute.value->view() == value));
}

TEST_F(ClassTablesTest, EachClassHoldsItsParentsEntriesThenItsOwn)
{
    for (const ClassCase& c : classCases()) {
        const fw::ClassTable* table = c.lookup();
        SCOPED_TRACE(c.name);
        // The table is built at most once, so repeated lookups must return the same pointer.
        EXPECT_EQ(c.lookup(), table) << "a second lookup builds nothing";
        EXPECT_EQ(table->parent, c.parent());
        EXPECT_EQ(table->name->view(), std::string_view(c.name));
        EXPECT_EQ(table->kind, 0);
        EXPECT_EQ(table->operations.size(), c.operations);
        // Equal sizes mean the class adds no per-instance storage of its own.
        EXPECT_EQ(table->instanceSize, table->parent->instanceSize);
        // Collects the own members that override an inherited slot. Every other inherited slot
        // must still hold exactly the parent's code.
        std::vector<size_t> replaced;
        for (const OwnMember& member : c.own)
            if (member.slot < table->parent->operations.size())
                replaced.push_back(member.slot);
        for (size_t i = 0; i < table->parent->operations.size(); ++i)
            if (std::find(replaced.begin(), replaced.end(), i) == replaced.end()) {
                EXPECT_EQ(table->operations[i], table->parent->operations[i]) << "inherited slot " << i;
            }

        // Introspection lists the inherited members first, then the own members in table order.
        auto members = GetMembers(table);
        const size_t inherited = table->parent->members.size();
        ASSERT_EQ(members.size(), inherited + c.own.size());
        for (size_t i = 0; i < c.own.size(); ++i) {
            const OwnMember& expected = c.own[i];
            const auto& member = members[inherited + i];
            const fw::MemberEntry& entry = table->members[inherited + i];
            EXPECT_EQ(member.Name(), std::string_view(expected.name)) << "member " << inherited + i;
            EXPECT_EQ(member.Signature(), std::string_view(expected.signature)) << expected.name;
            EXPECT_EQ(member.Kind(), fw::MemberKind::Operation) << expected.name;
            // Ties the introspection entry to the live table, so a member invoked by name runs the
            // same code as a call through its slot.
            EXPECT_EQ(entry.code, table->operations.at(expected.slot))
                << expected.name << ": introspection calls the operation the table holds";
            // _CreateControls0 alone carries a second attribute, Hidden (without a value), and is
            // the only own member that CanAccess reports as false.
            bool hidden = std::string_view(expected.name) == "_CreateControls0";
            ASSERT_EQ(entry.attributes.size(), hidden ? 2u : 1u) << expected.name;
            EXPECT_TRUE(sameAttribute(entry.attributes[0], "__Scope", "Public")) << expected.name;
            if (hidden) {
                EXPECT_TRUE(sameAttribute(entry.attributes[1], "Hidden", nullptr));
            }
            EXPECT_EQ(member.CanAccess(), !hidden) << expected.name;
        }

        // Checks every event the table holds, not just the listed ones, so any stray handler on an
        // unlisted event fails.
        for (const fw::EventEntry& event : table->events) {
            auto handler = std::find_if(c.handlers.begin(), c.handlers.end(),
                                        [&](const auto& h) { return h.first == event.name(); });
            EXPECT_EQ(event.handler.code,
                      handler == c.handlers.end() ? nullptr : table->operations.at(handler->second).code)
                << "event " << event.name();
        }
        ASSERT_EQ(table->classAttributes.size(), c.publicClass ? 1u : 0u);
        if (c.publicClass) {
            EXPECT_TRUE(sameAttribute(table->classAttributes[0], "__Scope", "Public"));
        }
    }
}

TEST_F(ClassTablesTest, ClassesAreBuiltOnceEachAfterItsParentAppFrmMainMenuBar1FrmAbout)
{
    // The log holds every class the framework and program built in this process, in the order they
    // were built.
    const auto& builds = frameworkCalls().classBuilds;
    // Returns a class's position in the build log and also checks that it occurs exactly once. If
    // the class is absent, the position equals builds.size() and the at() call below throws.
    auto indexOf = [&](const fw::ClassTable* table) {
        auto found = std::find_if(builds.begin(), builds.end(), [&](const ClassBuild& b) { return b.table == table; });
        EXPECT_EQ(std::count_if(builds.begin(), builds.end(), [&](const ClassBuild& b) { return b.table == table; }), 1)
            << table->name->view() << " is built once";
        return found - builds.begin();
    };
    std::vector<std::string> order;
    std::vector<std::pair<ptrdiff_t, ClassBuild>> program;
    for (const ClassCase& c : classCases())
        program.emplace_back(indexOf(c.lookup()), builds.at(static_cast<size_t>(indexOf(c.lookup()))));
    // Sorting the program's classes by their positions turns the table-order cases into build
    // order.
    std::sort(program.begin(), program.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [index, build] : program)
        order.emplace_back(build.table->name->view());
    EXPECT_EQ(order, (std::vector<std::string>{"App", "frmMain.frmMain", "MenuBar1.MenuBar1", "frmAbout.frmAbout"}));

    for (const ClassCase& c : classCases()) {
        SCOPED_TRACE(c.name);
        const ClassBuild& build = builds.at(static_cast<size_t>(indexOf(c.lookup())));
        EXPECT_EQ(build.parent, c.parent());
        EXPECT_LT(indexOf(c.parent()), indexOf(c.lookup())) << "the parent's table is built first";
        EXPECT_LT(indexOf(fw::Window::__Lookup()), indexOf(App::__Lookup()))
            << "the framework's classes come before the program's";
        // The six values passed to RuntimeNewClass, in call order. For frmAbout they are 140
        // members, 0, 33 events, 0, 49 properties and 1 class attribute.
        EXPECT_EQ((std::array{build.memberCount, build.reserved1, build.eventCount, build.reserved2,
                              build.propertyCount, build.classAttributeCount}),
                  c.newClassArguments);
    }
}

// The table of operations is made and filled first; then each own member's
// introspection entry is filled whole (code, name, signature, invoker and
// kind) before its attribute table is allocated.
TEST_F(ClassTablesTest, EntriesAreFilledBeforeTheirAttributeTablesAfterTheTableOfOperations)
{
    const auto& builds = frameworkCalls().classBuilds;
    for (const ClassCase& c : classCases()) {
        SCOPED_TRACE(c.name);
        const fw::ClassTable* table = c.lookup();
        auto build = std::find_if(builds.begin(), builds.end(), [&](const ClassBuild& b) { return b.table == table; });
        ASSERT_NE(build, builds.end());
        // One NewVtable call, then one attribute-table allocation per own member, and nothing
        // else.
        ASSERT_EQ(build->calls.size(), 1 + c.own.size());
        const TableCall& vtable = build->calls[0];
        EXPECT_EQ(vtable.function, TableCall::NewVtable);
        EXPECT_EQ(vtable.count, static_cast<int32_t>(c.operations));
        // operationsAttached is how many operations the class table held at the moment of each
        // call. It is 0 when the table of operations is made and the full count by every later
        // call.
        EXPECT_EQ(vtable.operationsAttached, 0u) << "the table of operations is made after the class table";
        for (size_t i = 0; i < c.own.size(); ++i) {
            const OwnMember& expected = c.own[i];
            const TableCall& call = build->calls[1 + i];
            SCOPED_TRACE(expected.name);
            ASSERT_EQ(call.function, TableCall::AllocateAttributeTable);
            EXPECT_EQ(call.operationsAttached, c.operations) << "the table of operations is attached first";
            // The count asked for matches the attributes checked in the first test: 2 for the
            // hidden member and 1 for the others.
            EXPECT_EQ(call.count, std::string_view(expected.name) == "_CreateControls0" ? 2 : 1);
            ASSERT_TRUE(call.entry);
            const fw::MemberEntry& entry = *call.entry;
            EXPECT_TRUE(entry.name && entry.name->view() == expected.name);
            EXPECT_TRUE(entry.signature && entry.signature->view() == expected.signature);
            EXPECT_EQ(entry.kind, fw::MemberKind::Operation);
            EXPECT_EQ(entry.code, table->operations.at(expected.slot));
            EXPECT_NE(entry.invoker, nullptr);
            // The invoker set while the entry was filled must be the one the finished table keeps.
            EXPECT_EQ(entry.invoker, table->members.at(table->parent->members.size() + i).invoker);
            // Empty at allocation time, which proves the attributes are attached only after the
            // entry was filled.
            EXPECT_TRUE(entry.attributes.empty());
        }
    }
}

// Stand-ins for a member's code, one per signature shape: each notes the
// call, so that what an invoker passes on can be checked.
std::vector<std::pair<fw::Object*, fw::Object*>> invoked;
// What noteCallAndGive returns. The getter branch sets it before the invoke and clears it
// afterwards.
fw::Object* resultToGive = nullptr;
void noteCall(fw::Object* target) { invoked.emplace_back(target, nullptr); }
fw::Ref<fw::Object> noteCallAndGive(fw::Object* target)
{
    invoked.emplace_back(target, nullptr);
    // Retaining adds the reference that is handed back to the caller. The invoke test checks that
    // the count rises by exactly one.
    return fw::Ref<fw::Object>::retain(resultToGive);
}
void noteCallWith(fw::Object* target, fw::Object* argument) { invoked.emplace_back(target, argument); }

// Maps a getter's signature to the class of the object it returns, and gives nullptr for every
// other shape. The invoke test uses this to choose the getter branch and to create a result of the
// right class.
const fw::ClassTable* resultClass(std::string_view signature)
{
    if (signature == "%o<PushButton>%")
        return fw::PushButton::__Lookup();
    if (signature == "%o<TextArea>%")
        return fw::TextArea::__Lookup();
    if (signature == "%o<Canvas>%")
        return fw::Canvas::__Lookup();
    if (signature == "%o<Label>%")
        return fw::Label::__Lookup();
    return nullptr;
}

// True only when the call raises the framework exception and its object is of the given class (or
// of a subclass, per RuntimeObjectIsa). It returns false when nothing is raised. Exceptions of
// other C++ types are not caught.
bool raisesA(const fw::ClassTable* exceptionClass, const std::function<void()>& call)
{
    try {
        call();
    } catch (const fw::Raised& raised) {
        return fw::RuntimeObjectIsa(raised.exception.get(), exceptionClass);
    }
    return false;
}

// Every own member called through introspection, its code replaced by a
// stand-in of the shape that its signature in the tables above states.
TEST_F(ClassTablesTest, InvokersPassOnWhatTheSignatureStatesAndRefuseNil)
{
    installFakeDesktop();
    // The only valid argument for the handlers. The TextArea below is the wrong-class argument
    // that the cast check must reject.
    fw::Ref<fw::Object> button = fw::RuntimeNewObject(fw::PushButton::__Lookup());
    fw::Ref<fw::Object> notAButton = fw::RuntimeNewObject(fw::TextArea::__Lookup());
    for (const ClassCase& c : classCases()) {
        auto* table = const_cast<fw::ClassTable*>(c.lookup());
        fw::Ref<fw::Object> target = fw::RuntimeNewObject(table);
        const size_t inherited = table->parent->members.size();
        for (size_t i = 0; i < c.own.size(); ++i) {
            const std::string_view signature = c.own[i].signature;
            SCOPED_TRACE(std::string(c.name) + "." + c.own[i].name);
            fw::MemberEntry& entry = table->members.at(inherited + i);
            const fw::TypedCode code = entry.code;
            const fw::Introspection::MemberInfo member(entry);
            invoked.clear();
            // Action handlers take one PushButton. It is passed as a one-element object array, and
            // no result is expected.
            if (signature == "%%o<PushButton>") {
                entry.code = fw::toCode(noteCallWith);
                fw::Ref<fw::Object> arguments = fw::makeObjectArray({button.get()});
                fw::Ref<fw::Object> wrong = fw::makeObjectArray({notAButton.get()});
                EXPECT_TRUE(raisesA(fw::NilObjectException::__Lookup(), [&] {
                    member.Invoke(nullptr, arguments.get());
                })) << "a nil target raises NilObjectException";
                EXPECT_TRUE(raisesA(fw::NilObjectException::__Lookup(), [&] { member.Invoke(target.get(), nullptr); }))
                    << "a nil argument list raises NilObjectException";
                EXPECT_TRUE(raisesA(fw::IllegalCastException::__Lookup(), [&] {
                    member.Invoke(target.get(), wrong.get());
                })) << "an argument that is no PushButton fails the cast check";
                EXPECT_TRUE(invoked.empty()) << "the member ran although the call was refused";
                EXPECT_EQ(member.Invoke(target.get(), arguments.get()), nullptr);
                EXPECT_EQ(invoked, (std::vector<std::pair<fw::Object*, fw::Object*>>{{target.get(), button.get()}}))
                    << "the member runs once with the target and the button";
            } else if (const fw::ClassTable* resultType = resultClass(signature)) {
                entry.code = fw::toCode(noteCallAndGive);
                fw::Ref<fw::Object> result = fw::RuntimeNewObject(resultType);
                resultToGive = result.get();
                EXPECT_TRUE(raisesA(fw::NilObjectException::__Lookup(), [&] { member.Invoke(nullptr); }));
                EXPECT_TRUE(invoked.empty());
                const int32_t before = result->referenceCount();
                fw::Ref<fw::Object> returned = member.Invoke(target.get());
                EXPECT_EQ(returned, result) << "the member's result comes back unchanged";
                EXPECT_EQ(result->referenceCount(), before + 1) << "with a reference for the caller";
                EXPECT_EQ(invoked, (std::vector<std::pair<fw::Object*, fw::Object*>>{{target.get(), nullptr}}));
                resultToGive = nullptr;
            } else {
                ASSERT_EQ(signature, "%%");
                entry.code = fw::toCode(noteCall);
                EXPECT_TRUE(raisesA(fw::NilObjectException::__Lookup(), [&] { member.Invoke(nullptr); }));
                EXPECT_TRUE(invoked.empty());
                EXPECT_EQ(member.Invoke(target.get()), nullptr);
                EXPECT_EQ(invoked, (std::vector<std::pair<fw::Object*, fw::Object*>>{{target.get(), nullptr}}));
            }
            // Restores the real code so that later tests see the class as it was built.
            entry.code = code;
        }
    }
    // The test's references are dropped before the framework's services are released.
    button = notAButton = nullptr;
    fw::releaseServices();
}

} // namespace
