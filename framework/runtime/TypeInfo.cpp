/*
 * Makes and caches introspection descriptions of classes. GetType and GetArrayType build a
 * ClassInfo or ArrayInfo on first request, record the described class in the object's hidden
 * field, and set its Name and FullName. The maps keep these objects keyed by class-table address.
 * GetType also indexes each ClassInfo by full name for GetTypeByName. The __Exit functions take
 * the maps out of the globals so the cached descriptions are released.
 */
#include "framework/runtime/TypeInfo.h"

#include "framework/runtime/ClassDescription.h"
#include "framework/runtime/ObjectArray.h"
#include "framework/runtime/Properties.h"

#include <string>

namespace fw::Introspection {

namespace {

// ArrayInfo objects are also read through this layout, by newInfo and describedClass.
struct TypeInfoInstance : Object {
    static const ClassTable* instanceClass() { return ClassInfo::__Lookup(); }
    using Object::Object;
    const ClassTable* described = nullptr;
};

// Empty until first use; objectMap creates each map on demand.
Ref<ObjectMapInstance> classRefMap, classFQNToRefMap, arrayMap;

// Keyed by the table's address in decimal, so two classes with the same name still get separate
// entries.
std::string keyOf(const ClassTable* classTable) { return std::to_string(reinterpret_cast<uintptr_t>(classTable)); }

Ref<Object> newInfo(const ClassTable* infoClass, const ClassTable* described, std::string_view suffix)
{
    Ref<Object> info = RuntimeNewObject(infoClass);
    instanceOf<TypeInfoInstance>(info.get())->described = described;
    // For class "frmMain.frmMain" with suffix "()", FullName is "frmMain.frmMain()" and Name is
    // the text after the last dot, "frmMain()". A name without a dot gives Name equal to FullName.
    std::string fullName = std::string(described->name->view()) + std::string(suffix);
    size_t stop = fullName.rfind('.');
    setProperty(info.get(), ClassInfo::property<"FullName">, makeString(fullName));
    setProperty(info.get(), ClassInfo::property<"Name">,
                makeString(stop == std::string::npos ? fullName : fullName.substr(stop + 1)));
    return info;
}

} // namespace

Ref<Object> GetType(const ClassTable* classTable)
{
    // operator[] inserts an empty Ref on a miss, and cached refers to that entry, so assigning to
    // cached fills the cache.
    Ref<Object>& cached = objectMap(classRefMap).entries[keyOf(classTable)];
    if (!cached) {
        cached = newInfo(ClassInfo::__Lookup(), classTable, "");
        // Only GetType fills the name index, so ArrayInfo objects are never found by name.
        // GetTypeByName sees a class only after GetType has been called for it.
        objectMap(classFQNToRefMap).entries[std::string(classTable->name->view())] = cached;
    }
    return cached;
}

Ref<Object> GetTypeByName(std::string_view fullName) { return objectNamed(classFQNToRefMap, fullName); }

Ref<Object> GetArrayType(const ClassTable* elementClass)
{
    Ref<Object>& cached = objectMap(arrayMap).entries[keyOf(elementClass)];
    if (!cached)
        cached = newInfo(ArrayInfo::__Lookup(), elementClass, "()");
    return cached;
}

const ClassTable* describedClass(Object* info)
{
    // Objects of neither description class give nil.
    if (!RuntimeObjectIsa(info, ClassInfo::__Lookup()) && !RuntimeObjectIsa(info, ArrayInfo::__Lookup()))
        return nullptr;
    return instanceOf<TypeInfoInstance>(info)->described;
}

namespace ClassInfo {
const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, {.name = "Introspection.ClassInfo",
                                 .instances = instancesOf<TypeInfoInstance>,
                                 .properties = &ClassInfo::kProperties});
}
namespace sClassRefMap {
// Moves the map into a local Ref, which releases the map's reference when the function returns.
void __Exit() { Ref<ObjectMapInstance> held = std::move(classRefMap); }
} // namespace sClassRefMap
namespace sClassFQNToRefMap {
void __Exit() { Ref<ObjectMapInstance> held = std::move(classFQNToRefMap); }
} // namespace sClassFQNToRefMap
} // namespace ClassInfo

namespace ArrayInfo {
const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(table, {.name = "Introspection.ArrayInfo", .parent = ClassInfo::__Lookup});
}
namespace mArrayMap {
void __Exit() { Ref<ObjectMapInstance> held = std::move(arrayMap); }
} // namespace mArrayMap
} // namespace ArrayInfo

} // namespace fw::Introspection
