/*
 * Wraps a string in a Variant runtime object and reads it back. The object's text field is its
 * only data, and variantText returns it as a borrowed pointer.
 */
#include "framework/runtime/Variant.h"

#include "framework/runtime/ClassDescription.h"

namespace fw {

const ClassTable* VariantInstance::instanceClass() { return Variant::__Lookup(); }

namespace Variant {
const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(
        table, {.name = "Variant", .parent = ObjectClass::__Lookup, .instances = instancesOf<VariantInstance>});
}
} // namespace Variant

Ref<Object> StringToVariant(String* text)
{
    auto variant = static_ref_cast<VariantInstance>(RuntimeNewObject(Variant::__Lookup()));
    // A nil string is replaced by a new empty String, so a Variant made here never holds nil text.
    variant->text = text ? Ref<String>::retain(text) : makeString("");
    return variant;
}

String* variantText(Object* variant)
{
    // Any object that is not a Variant gives nil instead of a fault.
    if (!RuntimeObjectIsa(variant, Variant::__Lookup()))
        return nullptr;
    return instanceOf<VariantInstance>(variant)->text.get();
}

} // namespace fw
