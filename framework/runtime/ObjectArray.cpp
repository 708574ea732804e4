/*
 * Creates ObjectArray and ObjectMap runtime objects and reads from them without faulting. A wrong
 * class, an out-of-range index, a missing map or a missing name all give nil. Maps are made lazily
 * by objectMap, so an empty Ref<ObjectMapInstance> stands for an empty map.
 */
#include "framework/runtime/ObjectArray.h"

#include "framework/runtime/ClassDescription.h"

namespace fw {

const ClassTable* ObjectArrayInstance::instanceClass() { return ObjectArray::__Lookup(); }

namespace ObjectArray {
const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(
        table, {.name = "ObjectArray", .parent = ObjectClass::__Lookup, .instances = instancesOf<ObjectArrayInstance>});
}
} // namespace ObjectArray

Ref<Object> makeObjectArray(std::initializer_list<Object*> elements)
{
    auto array = static_ref_cast<ObjectArrayInstance>(RuntimeNewObject(ObjectArray::__Lookup()));
    for (Object* element : elements)
        array->elements.push_back(Ref<Object>::retain(element));
    return array;
}

Object* arrayElement(Object* array, size_t index)
{
    if (!RuntimeObjectIsa(array, ObjectArray::__Lookup()))
        return nullptr;
    auto& elements = instanceOf<ObjectArrayInstance>(array)->elements;
    // For a three-element array, index 3 returns nil rather than reading past the end.
    return index < elements.size() ? elements[index].get() : nullptr;
}

ObjectMapInstance& objectMap(Ref<ObjectMapInstance>& map)
{
    static const ClassTable* table = nullptr;
    // ObjectMap has no __Lookup of its own. registerClass is first called here, and only when some
    // map is actually being created.
    static constexpr ClassDescription kDescription = {
        .name = "ObjectMap", .parent = ObjectClass::__Lookup, .instances = instancesOf<ObjectMapInstance>};
    if (!map)
        map = static_ref_cast<ObjectMapInstance>(RuntimeNewObject(registerClass(table, kDescription)));
    return *map;
}

Ref<Object> objectNamed(const Ref<ObjectMapInstance>& map, std::string_view name)
{
    if (!map)
        return nullptr;
    // The map's std::less<> comparator lets the string_view be looked up without building a
    // std::string.
    auto found = map->entries.find(name);
    return found == map->entries.end() ? nullptr : found->second;
}

} // namespace fw
