// The object runtime: references, class tables, introspection, invokers,
// exceptions, delegates, event bindings and the single-instance list.

#include "framework/runtime/ClassDescription.h"
#include "framework/runtime/ClassTable.h"
#include "framework/runtime/Delegate.h"
#include "framework/runtime/EventBinding.h"
#include "framework/runtime/Exception.h"
#include "framework/runtime/ImplicitWindowList.h"
#include "framework/runtime/Introspection.h"
#include "framework/runtime/Invokers.h"
#include "framework/runtime/ObjectArray.h"
#include "framework/runtime/Properties.h"
#include "framework/runtime/TypeInfo.h"
#include "framework/runtime/Variant.h"

#include <gtest/gtest.h>

using namespace fw;

namespace {

// A small framework class and a subclass built the way the program builds its own.
int calls = 0;
// Set by the stub operations and cleared in SetUp, so each test reads only its own calls.
Object* lastTarget = nullptr;
Object* lastArgument = nullptr;

// Counts the call and records the object it ran on.
void ping(Object* self)
{
    ++calls;
    lastTarget = self;
}
// Returns the target with one more reference, as an object result must.
Ref<Object> self(Object* target) { return Ref<Object>::retain(target); }
// Records both the target and the argument, so a test can see that Take ran and what it received.
void take(Object* target, Object* argument)
{
    lastTarget = target;
    lastArgument = argument;
}

// A signature reads %result%parameters: Ping has neither, and Self returns an o<Base> and takes
// nothing.
constexpr OperationRow kBaseOperations[] = {
    op<&ping>("Ping", "%%"),
    op<&self>("Self", "%o<Base>%"),
};
// Two properties, Width and Title. Base's property slots are Width 0 and Title 1.
constexpr PropertyRow kBaseRows[] = {{"Width", ValueKind::Int32}, {"Title", ValueKind::Text}};
constexpr Event kBaseEvents[] = {Event::Open, Event::Close};

// Declared ahead because the property table names its owning class.
const ClassTable* baseClass();
constexpr PropertyTable kBaseProperties{.owner = baseClass, .own = kBaseRows, .parent = &ObjectClass::kProperties};

// Fills the static table on the first call. Later calls return the same table.
const ClassTable* baseClass()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, {
                                    .name = "Base",
                                    .operations = kBaseOperations,
                                    .properties = &kBaseProperties,
                                    .events = kBaseEvents,
                                });
}
// Compile-time handles whose types carry each property's kind.
constexpr auto kWidth = propertyOf<kBaseProperties, "Width">;
constexpr auto kTitle = propertyOf<kBaseProperties, "Title">;

// A subclass whose own Title, an Int32, hides its parent's.
const ClassTable* shadowingClass();
// Its own Title takes slot 2, after the parent's Width 0 and Title 1, so the table has three rows.
constexpr PropertyRow kShadowingRows[] = {{"Title", ValueKind::Int32}};
// The parent comes from this table's parent, so shadowingClass's description names no parent.
// Naming it twice is fatal.
constexpr PropertyTable kShadowingProperties{
    .owner = shadowingClass, .own = kShadowingRows, .parent = &kBaseProperties};

const ClassTable* shadowingClass()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, {.name = "Module.Shadowing", .properties = &kShadowingProperties});
}

// Take's signature has no result and one o<Base> parameter.
constexpr OperationRow kDerivedOperations[] = {
    op<&take>("Take", "%%o<Base>"),
};

// It has no property table of its own, so it inherits Base's. Take is appended after Base's Ping
// and Self, landing in slot 2.
const ClassTable* derivedClass()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, {
                                    .name = "Module.Derived",
                                    .parent = baseClass,
                                    .operations = kDerivedOperations,
                                });
}

// A subclass with a property that follows from the object's state.
StoredValue seven(const Object*) { return int32_t{7}; }
const ClassTable* countingClass();
// The row's getter makes Count derived: it always reads 7, and no setter or property list can set
// it.
constexpr PropertyRow kCountingRows[] = {{"Count", ValueKind::Int32, seven}};
constexpr PropertyTable kCountingProperties{.owner = countingClass, .own = kCountingRows, .parent = &kBaseProperties};
constexpr auto kCount = propertyOf<kCountingProperties, "Count">;

const ClassTable* countingClass()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, {.name = "Module.Counting", .properties = &kCountingProperties});
}

// A class whose own member carries "Hidden", built as the program builds its own.
const ClassTable* hiddenMemberClass()
{
    // The first argument is the member count: Base's four members (Ping, Self, Width, Title) plus
    // _Inner at index 4. The other counts are left as the program passes them.
    static const ClassTable* built = [] {
        ClassTable* table = RuntimeNewClass(baseClass(), 5, 0, 2, 0, 2, 1);
        table->name = makeString("Module.Hidden");
        MemberEntry& entry = table->members[4];
        entry.name = makeString("_Inner");
        entry.signature = makeString("%o<PushButton>%i4o<Window>");
        // Two attributes: a public scope, and a valueless "Hidden". The member reads as public yet
        // not accessible.
        Attribute* attributes = RuntimeAllocateAttributeTable(table->members, entry, 2);
        attributes[0] = publicScope();
        attributes[1] = {.name = makeString("Hidden"), .value = nullptr, .hasValue = 0};
        return table;
    }();
    return built;
}

// Classes the runtime builds on first use, so that their tables' strings
// stand outside every test's counts.
void warmUpLazyClassTables()
{
    // Each step builds a class table or map the runtime creates lazily, then empties it with
    // __Exit. Their strings then already exist before SetUp reads its baseline counts.
    Ref<Object> window = RuntimeNewObject(derivedClass());
    registerImplicitWindow(window.get());
    _mImplicitWindowList::__Exit();
    Ref<Object> info = Introspection::GetType(derivedClass());
    Ref<Object> array = Introspection::GetArrayType(derivedClass());
    Introspection::ClassInfo::sClassRefMap::__Exit();
    Introspection::ClassInfo::sClassFQNToRefMap::__Exit();
    Introspection::ArrayInfo::mArrayMap::__Exit();
}

// SetUp builds every class table first, then records the live object and string counts. TearDown
// requires the same counts, so each test must release everything it creates.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hiddenMemberClass();
        derivedClass(); // class tables live for the run; build them outside the counts
        shadowingClass();
        countingClass();
        NilObjectException::__Lookup();
        IllegalCastException::__Lookup();
        WeakRef::__Lookup();
        Delegate::__Lookup();
        ObjectArray::__Lookup();
        Variant::__Lookup();
        warmUpLazyClassTables();
        objects = liveObjectCount();
        strings = liveStringCount();
        calls = 0;
        lastTarget = lastArgument = nullptr;
    }
    void TearDown() override
    {
        EXPECT_EQ(liveObjectCount(), objects) << "an object leaked or was released once too often";
        EXPECT_EQ(liveStringCount(), strings) << "a string leaked or was released once too often";
    }
    int64_t objects = 0, strings = 0;
};

TEST_F(RuntimeTest, ReferencesCountAndReleaseAtZero)
{
    Ref<Object> object = RuntimeNewObject(derivedClass());
    EXPECT_EQ(object->referenceCount(), 1);
    {
        Ref<Object> second = object;
        EXPECT_EQ(object->referenceCount(), 2);
    }
    // Stores into slot, retaining the new object and releasing the old one: storing the object
    // raises the count to 2, and storing nil brings it back to 1.
    Ref<Object> slot;
    RuntimeLockUnlockObjects(slot, object.get());
    EXPECT_EQ(object->referenceCount(), 2);
    RuntimeLockUnlockObjects(slot, static_cast<Object*>(nullptr));
    EXPECT_EQ(object->referenceCount(), 1);
    // The explicit length of 3 keeps the NUL inside the string.
    Ref<String> text = makeString(std::string_view("a\0b", 3));
    EXPECT_EQ(text->view().size(), 3u) << "strings keep embedded NUL bytes";
}

TEST_F(RuntimeTest, DoubleReleaseIsCaught)
{
    // The Ref gives up ownership through leak(), so the two manual releases are the only ones. The
    // second must be caught by the runtime or by the address sanitizer.
    EXPECT_DEATH(
        {
            Object* object = RuntimeNewObject(derivedClass()).leak();
            RuntimeUnlockObject(object);
            RuntimeUnlockObject(object);
        },
        "double release|heap-use-after-free");
}

TEST_F(RuntimeTest, SubclassTablesHoldTheParentsEntriesFirst)
{
    const ClassTable* derived = derivedClass();
    EXPECT_EQ(derivedClass(), derived) << "a class table is built once";
    EXPECT_EQ(derived->parent, baseClass());
    // Ping and Self come from Base in slots 0 and 1; Take is Derived's own in slot 2.
    ASSERT_EQ(derived->operations.size(), 3u);
    EXPECT_EQ(derived->operations[0], toCode(ping));
    EXPECT_EQ(derived->operations[2], toCode(take));
    std::vector<std::string_view> names;
    for (const auto& member : Introspection::GetMembers(derived))
        names.push_back(member.Name());
    // Members list the parent's operations, then the parent's properties, then the class's own
    // operations.
    EXPECT_EQ(names, (std::vector<std::string_view>{"Ping", "Self", "Width", "Title", "Take"}));
    ASSERT_EQ(derived->events.size(), 2u);
    EXPECT_EQ(derived->events[1].name(), "Close");
    EXPECT_EQ(derived->propertyIndex("Title"), 1);
    // A member count of 1 is below Derived's 5, which is fatal.
    EXPECT_DEATH(RuntimeNewClass(derived, 1, 0, 2, 0, 2, 0), "count");
}

// Returns bool, so it serves as a handler of the wrong type for Open, whose handler returns void.
bool answer(Object*) { return true; }

// What a class description or a call names and the class lacks, or a call
// that does not match what a slot holds, stops the program with a line that
// names the class and the member or event.
TEST_F(RuntimeTest, LookupsThatMissNameTheClassAndTheMemberOrEvent)
{
    static constexpr HandlerRow kUnknownEvent[] = {{Event::Layout, codeOf<&ping>}};
    static constexpr HandlerRow kMistypedHandler[] = {{Event::Open, codeOf<&answer>}};
    // Each EXPECT_DEATH statement runs in a child process, so this shared slot stays nil in the
    // test process from case to case.
    static const ClassTable* built = nullptr;
    struct Case {
        const char* what;
        void (*run)();
        const char* message;
    };
    // The three cases that set Count all die with the derived-property message, even with a
    // Boolean value, so that check comes before the kind check.
    const Case cases[] = {
        {"a handler for an event the parent lacks",
         [] { registerClass(built, {.name = "Module.Lacking", .parent = baseClass, .handlers = kUnknownEvent}); },
         "class Module.Lacking has no event Layout"},
        {"a handler of another type than its event calls",
         [] { registerClass(built, {.name = "Module.Mistyped", .parent = baseClass, .handlers = kMistypedHandler}); },
         "class Module.Mistyped: the handler of event Open holds bool"},
        {"a call of an event the class lacks",
         [] { callEventHandler(RuntimeNewObject(derivedClass()).get(), Event::Paint); },
         "class Module.Derived has no event Paint"},
        {"a call of a slot past the table of operations",
         [] { callOperation(RuntimeNewObject(derivedClass()).get(), 7); },
         "class Module.Derived has no operation in slot 7"},
        {"a property of a class the object's class does not derive from",
         [] { intProperty(RuntimeNewObject(ObjectArray::__Lookup()).get(), kWidth); },
         "class ObjectArray does not take the property Width of the class Base"},
        {"a property slot past the table", [] { setProperty(RuntimeNewObject(derivedClass()).get(), 9, 1); },
         "class Module.Derived has no property in slot 9"},
        {"a derived property set through its handle",
         [] { setProperty(RuntimeNewObject(countingClass()).get(), kCount, int32_t{1}); },
         "class Module.Counting derives its property Count, which cannot be set"},
        {"a derived property set in its slot",
         [] { setProperty(RuntimeNewObject(countingClass()).get(), kCount.slot, 1); },
         "class Module.Counting derives its property Count, which cannot be set"},
        {"a derived property set in its slot with a value of another kind",
         [] { setProperty(RuntimeNewObject(countingClass()).get(), kCount.slot, true); },
         "class Module.Counting derives its property Count, which cannot be set"},
        {"a value of another kind than the property declares",
         [] { setProperty(RuntimeNewObject(derivedClass()).get(), kWidth.slot, true); },
         "class Module.Derived declares its property Width Int32, and is given a Boolean"},
        {"a property table that another class owns",
         [] { registerClass(built, {.name = "Module.Borrowing", .properties = &kBaseProperties}); },
         "class Module.Borrowing is given the property table of another class"},
        {"a parent named both by the description and by the property table",
         [] {
             registerClass(built, {.name = "Module.Twice", .parent = baseClass, .properties = &kShadowingProperties});
         },
         "class Module.Twice names its parent twice"},
    };
    for (const Case& c : cases)
        EXPECT_DEATH(c.run(), c.message) << c.what;
}

// However it was found, a broken invariant ends the program with one line
// that names what broke, and nothing else.
TEST_F(RuntimeTest, AFatalErrorIsOneLineThatNamesWhatBroke)
{
    // The ^ and $ anchors require the whole output to be that one line.
    EXPECT_DEATH(callOperation(RuntimeNewObject(derivedClass()).get(), 7),
                 "^framework: internal error: class Module.Derived has no operation in slot 7\n$");
    EXPECT_DEATH(RuntimeNewClass(derivedClass(), 1, 0, 2, 0, 2, 0),
                 "^framework: internal error: a class table's member count 1 is below its parent's 5\n$");
}

TEST_F(RuntimeTest, DebugBuildsCheckEachCallAgainstWhatTheSlotHolds)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the check is made in debug builds only";
#endif
    Ref<Object> object = RuntimeNewObject(derivedClass());
    // Slot 0 holds Ping, which returns void, so calling it for a bool result dies. Slot 2's Take
    // takes an object, not an int, which is also fatal.
    EXPECT_DEATH(callOperation<bool>(object.get(), 0), "slot 0 .Ping. holds void .*called as bool");
    EXPECT_DEATH(callOperation(object.get(), 2, 1), "slot 2 .Take. holds void .*called as void");
    EXPECT_DEATH(callEventHandler<bool>(object.get(), Event::Open), "event Open holds void .*called as bool");
    // A nil Object* matches Take's parameter, so the call runs and records its target.
    callOperation(object.get(), 2, static_cast<Object*>(nullptr));
    EXPECT_EQ(lastTarget, object.get()) << "a call of the slot's own type goes through";
}

TEST_F(RuntimeTest, IntrospectionReadsSignatureScopeAndHidden)
{
    const ClassTable* table = hiddenMemberClass();
    // Member 4 is _Inner, whose signature splits into result and parameters. Member 0 is Ping,
    // whose empty signature gives empty strings.
    Introspection::MemberInfo hidden = Introspection::GetMembers(table)[4];
    EXPECT_EQ(hidden.ResultType(), "o<PushButton>");
    EXPECT_EQ(hidden.Parameters(), "i4o<Window>");
    EXPECT_TRUE(hidden.IsPublic());
    EXPECT_FALSE(hidden.CanAccess());
    Introspection::MemberInfo ping = Introspection::GetMembers(table)[0];
    EXPECT_EQ(ping.ResultType(), "");
    EXPECT_EQ(ping.Parameters(), "");
    EXPECT_TRUE(ping.CanAccess());
}

TEST_F(RuntimeTest, InvokersCheckTargetArgumentsAndClass)
{
    auto members = Introspection::GetMembers(derivedClass());
    Ref<Object> target = RuntimeNewObject(derivedClass());
    Ref<Object> plain = RuntimeNewObject(ObjectClass::__Lookup());

    struct Case {
        const char* what;
        size_t member;
        Object* target;
        Ref<Object> arguments;
        const ClassTable* raises; // nil: the member runs
    };
    // Member 0 is Ping, 1 is Self and 4 is Take. The invoker raises on a nil target, nil arguments
    // or an argument of another class, before the member runs.
    Case cases[] = {
        {"no result, nil target", 0, nullptr, nullptr, NilObjectException::__Lookup()},
        {"no result", 0, target.get(), nullptr, nullptr},
        {"object result, nil target", 1, nullptr, nullptr, NilObjectException::__Lookup()},
        {"one object, nil target", 4, nullptr, makeObjectArray({target.get()}), NilObjectException::__Lookup()},
        {"one object, nil arguments", 4, target.get(), nullptr, NilObjectException::__Lookup()},
        {"one object of another class", 4, target.get(), makeObjectArray({plain.get()}),
         IllegalCastException::__Lookup()},
        {"one object", 4, target.get(), makeObjectArray({target.get()}), nullptr},
    };
    for (const Case& c : cases) {
        calls = 0;
        lastArgument = nullptr;
        try {
            Ref<Object> result = members[c.member].Invoke(c.target, c.arguments.get());
            EXPECT_EQ(c.raises, nullptr) << c.what;
            // Self must hand back the very target it ran on.
            if (c.member == 1) {
                EXPECT_EQ(result, target);
            }
        } catch (const Raised& raised) {
            EXPECT_TRUE(RuntimeObjectIsa(raised.exception.get(), c.raises)) << c.what;
            EXPECT_EQ(calls, 0) << c.what << ": nothing runs when an invoker refuses";
            EXPECT_EQ(lastArgument, nullptr) << c.what;
        }
    }
    // lastArgument is reset before each case and left unset by refused calls, so only the last
    // case, a successful Take, can set it to target.
    EXPECT_EQ(lastArgument, target.get());
}

TEST_F(RuntimeTest, ExceptionsCarryTheVeryObjectRaised)
{
    Ref<Object> raised = newRuntimeException(NilObjectException::__Lookup(), "gone");
    try {
        RuntimeReraiseException(raised.get());
    } catch (const Raised& caught) {
        EXPECT_EQ(caught.exception, raised);
        EXPECT_TRUE(RuntimeObjectIsa(caught.exception.get(), RuntimeException::__Lookup()));
        EXPECT_EQ(exceptionMessage(caught.exception.get())->view(), "gone");
    }
    EXPECT_THROW(RaiseNilObjectException(), Raised);
    // Casting a plain Object to Derived raises; a nil object passes the check unchanged.
    EXPECT_THROW(RuntimeCheckCast(RuntimeNewObject(ObjectClass::__Lookup()), derivedClass()), Raised);
    EXPECT_EQ(RuntimeCheckCast(nullptr, derivedClass()), nullptr) << "nil passes the cast check";
}

TEST_F(RuntimeTest, DelegateHolderReadsNilOnceTheTargetIsGone)
{
    Ref<String> parameters = makeString("( PushButton )");
    Ref<DelegateInstance> delegate;
    {
        Ref<Object> target = RuntimeNewObject(derivedClass());
        // Through the holder the delegate does not retain the target. Once the last Ref goes,
        // target() reads nil.
        delegate = RuntimeCreateDelegate({}, toCode(ping), target.get(), parameters.get(), DelegateTargetThroughHolder);
        EXPECT_EQ(delegate->target(), target);
        EXPECT_EQ(target->referenceCount(), 1) << "the holder does not keep the target alive";
    }
    EXPECT_EQ(delegate->target(), nullptr);
    Ref<Object> held = RuntimeNewObject(derivedClass());
    // DelegateHoldsTarget retains the target, so its count rises to 2.
    Ref<DelegateInstance> holding =
        RuntimeCreateDelegate({}, toCode(ping), held.get(), parameters.get(), DelegateHoldsTarget);
    EXPECT_EQ(held->referenceCount(), 2);
}

void stubA(Object* sender) { lastTarget = sender, ++calls; }
void stubB(Object* sender) { lastArgument = sender, ++calls; }

TEST_F(RuntimeTest, EventBindingsRunTheirStubsWithTheObject)
{
    Ref<Object> button = RuntimeNewObject(derivedClass());
    Ref<Object> delegate = RuntimeNewObject(ObjectClass::__Lookup());
    // With nothing bound to event 15, firing it reports false.
    EXPECT_FALSE(fireEventBindings(button.get(), 15));
    RuntimeAddEventHandler(button.get(), 15, stubA, delegate.get());
    // A second binding of the same stub to the same event replaces the first rather than adding
    // another.
    RuntimeAddEventHandler(button.get(), 15, stubA, delegate.get()); // replaces, not doubles
    RuntimeAddEventHandler(button.get(), 3, stubB, delegate.get());
    EXPECT_EQ(RuntimeEventDelegate(button.get(), 15, stubA), delegate.get());
    EXPECT_EQ(RuntimeEventDelegate(button.get(), 15, stubB), nullptr);
    EXPECT_TRUE(fireEventBindings(button.get(), 15));
    // One call: the replacing binding ran once, and the event 3 binding was not fired.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastTarget, button.get());
}

TEST_F(RuntimeTest, ImplicitWindowListFindsByStoredNameAndDropsOnlyThatWindow)
{
    // The list is keyed by the class's full name, while shortClassName drops the module prefix.
    Ref<String> stored = makeString("Module.Derived");
    EXPECT_EQ(_GetImplicitWindow(stored.get()), nullptr);
    Ref<Object> first = RuntimeNewObject(derivedClass());
    registerImplicitWindow(first.get());
    EXPECT_EQ(_GetImplicitWindow(stored.get()), first);
    EXPECT_EQ(shortClassName("Module.Derived"), "Derived");
    Ref<Object> second = RuntimeNewObject(derivedClass());
    // Removing a window that is not in the list leaves the entry in place.
    removeImplicitWindow(second.get());
    EXPECT_EQ(_GetImplicitWindow(stored.get()), first) << "another window of the class leaves the entry";
    removeImplicitWindow(first.get());
    EXPECT_EQ(_GetImplicitWindow(stored.get()), nullptr);
    registerImplicitWindow(second.get());
    // The list holds its own reference to the window it registers.
    EXPECT_EQ(second->referenceCount(), 2);
    _mImplicitWindowList::__Exit();
    EXPECT_EQ(second->referenceCount(), 1) << "the finaliser releases what the list holds";
    EXPECT_FALSE(_mImplicitWindowList::exists());
}

TEST_F(RuntimeTest, PropertyListsApplyThroughThePropertyTableAndReportBadSettings)
{
    Ref<Object> object = RuntimeNewObject(derivedClass());
    Ref<String> good = makeString(std::string_view("Width \0\0\0\x05Title \0\0\0\x02hi", 22));
    _SetProperties(object.get(), good.get());
    EXPECT_EQ(intProperty(object.get(), kWidth), 5);
    EXPECT_EQ(textProperty(object.get(), kTitle), "hi");
    // Settings apply in list order. This list fails on Height, which the class lacks, after Width
    // has already been set to 7.
    Ref<String> unknown = makeString(std::string_view("Width \0\0\0\x07Height \0\0\0\x01", 21));
    try {
        _SetProperties(object.get(), unknown.get());
        FAIL() << "a setting the class does not take must raise";
    } catch (const Raised& raised) {
        std::string message(exceptionMessage(raised.exception.get())->view());
        EXPECT_NE(message.find("Height"), std::string::npos) << message;
        EXPECT_NE(message.find("10"), std::string::npos) << "names the offset: " << message;
    }
    EXPECT_EQ(intProperty(object.get(), kWidth), 7) << "settings before the fault stay applied";
}

#ifndef NDEBUG
// A debug build checks an object's class before it takes the object as a
// class's instance struct.
TEST_F(RuntimeTest, ADebugBuildRefusesAnObjectTakenAsTheInstanceOfAnotherClass)
{
    Ref<Object> array = makeObjectArray({});
    // A matching class gives back the same pointer, and nil passes through. An object of another
    // class is fatal.
    EXPECT_EQ(instanceOf<ObjectArrayInstance>(array.get()), array.get());
    EXPECT_EQ(instanceOf<ObjectArrayInstance>(static_cast<Object*>(nullptr)), nullptr);
    EXPECT_DEATH(instanceOf<ObjectArrayInstance>(RuntimeNewObject(Variant::__Lookup()).get()),
                 "class Variant is taken as an instance of ObjectArray");
}
#endif

// A name is looked up own rows first, the same way while compiling (the
// handles, the list encoder) and while running (the list decoder): a
// subclass's row hides its parent's row of the same name.
TEST_F(RuntimeTest, AClassOwnPropertyHidesItsParentsOfTheSameName)
{
    constexpr auto ownTitle = propertyOf<kShadowingProperties, "Title">;
    static_assert(std::is_same_v<decltype(ownTitle), const Property<ValueKind::Int32>>);
    // Own Title takes slot 2 of three; the inherited Width keeps the parent's slot.
    static_assert(ownTitle.slot == 2 && kShadowingProperties.size() == 3);
    static_assert(settingForm(kShadowingProperties, "Title") == PropertyForm::Int32);
    static_assert(propertyOf<kShadowingProperties, "Width">.slot == kWidth.slot);

    EXPECT_EQ(shadowingClass()->propertyIndex("Title"), 2);
    Ref<Object> object = RuntimeNewObject(shadowingClass());
    // The list's Title is decoded with the shadowing class's own Int32 row, in slot 2.
    Ref<String> list = makeString(std::string_view("Title \0\0\0\x09", 10));
    _SetProperties(object.get(), list.get());
    EXPECT_EQ(intProperty(object.get(), ownTitle), 9);
    // The parent's Title, in slot 1, holds monostate, so it was never set.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(propertyValue(object.get(), kTitle)))
        << "the parent's Title stays unset";
}

// A derived property reads what the object's state gives, and no property
// list sets it: the list is refused before the object is touched.
TEST_F(RuntimeTest, APropertyListDoesNotSetADerivedProperty)
{
    Ref<Object> object = RuntimeNewObject(countingClass());
    // Count reads from its getter, with no stored value behind it.
    EXPECT_EQ(intProperty(object.get(), kCount), 7);
    Ref<String> list = makeString(std::string_view("Width \0\0\0\x03"
                                                   "Count \0\0\0\x01",
                                                   20));
    try {
        _SetProperties(object.get(), list.get());
        FAIL() << "a setting of a derived property must raise";
    } catch (const Raised& raised) {
        std::string message(exceptionMessage(raised.exception.get())->view());
        EXPECT_NE(message.find("Count"), std::string::npos) << message;
    }
    // Width, which comes first in the list, ends at 3. Count still reads 7 from its getter.
    EXPECT_EQ(intProperty(object.get(), kWidth), 3);
    EXPECT_EQ(intProperty(object.get(), kCount), 7);
}

TEST_F(RuntimeTest, TypeInfoIsCachedUntilTheFinaliser)
{
    Ref<Object> info = Introspection::GetType(derivedClass());
    // The same info object is returned again, whether looked up by class or by full name. Its Name
    // is the short name.
    EXPECT_EQ(Introspection::GetType(derivedClass()), info);
    EXPECT_EQ(Introspection::GetTypeByName("Module.Derived"), info);
    EXPECT_EQ(textProperty(info.get(), Introspection::ClassInfo::property<"Name">), "Derived");
    Ref<Object> array = Introspection::GetArrayType(derivedClass());
    EXPECT_EQ(Introspection::describedClass(array.get()), derivedClass());
    // The array type's FullName is the element class's full name followed by "()".
    EXPECT_EQ(textProperty(array.get(), Introspection::ClassInfo::property<"FullName">), "Module.Derived()");
    // The test's references go first, so the maps' __Exit calls drop the last ones. Afterwards a
    // lookup by name finds nothing.
    array = nullptr;
    info = nullptr;
    Introspection::ClassInfo::sClassRefMap::__Exit();
    Introspection::ClassInfo::sClassFQNToRefMap::__Exit();
    Introspection::ArrayInfo::mArrayMap::__Exit();
    EXPECT_EQ(Introspection::GetTypeByName("Module.Derived"), nullptr);
}

TEST_F(RuntimeTest, VariantsHoldTheirText)
{
    Ref<String> text = makeString("words");
    Ref<Object> variant = StringToVariant(text.get());
    // The variant gives back the same string object it was made from. A nil string gives a variant
    // whose text is empty.
    EXPECT_EQ(variantText(variant.get()), text.get());
    EXPECT_EQ(variantText(StringToVariant(nullptr).get())->view(), "");
}

} // namespace
