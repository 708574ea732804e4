/*
 * Builds delegate objects and resolves their targets. RuntimeCreateDelegate fills a new
 * DelegateInstance and, by its flag word, keeps the target either as a strong reference or through
 * the target's weak holder. target() reads back whichever of the two the flag word chose.
 */
#include "framework/runtime/Delegate.h"

#include "framework/runtime/ClassDescription.h"

namespace fw {

Ref<Object> DelegateInstance::target() const
{
    // Only the exact flag word 1 goes through the holder; any other value, not just 0, reads
    // heldTarget. A holder whose target is gone yields nil.
    if (flags == DelegateTargetThroughHolder)
        return holder ? holder->value() : nullptr;
    return heldTarget;
}

const ClassTable* DelegateInstance::instanceClass() { return Delegate::__Lookup(); }

namespace Delegate {
const ClassTable* __Lookup()
{
    static const ClassTable* table = nullptr;
    return registerClass(
        table, {.name = "Delegate", .parent = ObjectClass::__Lookup, .instances = instancesOf<DelegateInstance>});
}
} // namespace Delegate

Ref<DelegateInstance> RuntimeCreateDelegate(TypedCode invoker, TypedCode code, Object* target, String* parameters,
                                            int32_t flags)
{
    auto delegate = static_ref_cast<DelegateInstance>(RuntimeNewObject(Delegate::__Lookup()));
    delegate->invoker = invoker;
    delegate->code = code;
    delegate->parameters = Ref<String>::retain(parameters);
    delegate->flags = flags;
    // A nil target with flag word 1 takes the else branch, so holder stays empty and target()
    // returns nil through the empty-holder test.
    if (target && flags == DelegateTargetThroughHolder)
        delegate->holder = holderOf(target);
    else
        delegate->heldTarget = Ref<Object>::retain(target);
    return delegate;
}

} // namespace fw
