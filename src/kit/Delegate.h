#pragma once
// Delegate: an (object, member operation) pair, the callback of every control,
// window and timer.

#include <type_traits>

namespace modelyard {

// Either part may be none; invoking a delegate that lacks one does nothing and
// gives 0. Holders store a new delegate and hand back the previous one, so that
// a caller can chain or restore it.
//
//   Delegate d = Delegate::to<&Window::onClick>(window);   // long Window::onClick(Button*)
class Delegate {
public:
    using Operation = long (*)(void* object, void* argument);

    Delegate() = default;
    Delegate(void* object, Operation operation) : object_(object), operation_(operation) {}

    // Binds a member operation R C::op(A*) to an object; R is an integer, or void for 0.
    template <auto Member, class C>
    static Delegate to(C* object)
    {
        return Delegate(object, &thunk<Member, C>);
    }

    void clear() { *this = Delegate(); }
    bool isSet() const { return object_ && operation_; }
    void* object() const { return object_; }
    Operation operation() const { return operation_; }

    long invoke(void* argument) const { return isSet() ? operation_(object_, argument) : 0; }

    friend bool operator==(const Delegate&, const Delegate&) = default;

private:
    template <class M>
    struct MemberTraits;
    template <class C, class R, class A>
    struct MemberTraits<R (C::*)(A*)> {
        using Result = R;
        using Argument = A;
    };

    template <auto Member, class C>
    static long thunk(void* object, void* argument)
    {
        using Traits = MemberTraits<decltype(Member)>;
        auto* target = static_cast<C*>(object);
        auto* typed = static_cast<typename Traits::Argument*>(argument);
        if constexpr (std::is_void_v<typename Traits::Result>) {
            (target->*Member)(typed);
            return 0;
        } else {
            return static_cast<long>((target->*Member)(typed));
        }
    }

    void* object_ = nullptr;
    Operation operation_ = nullptr;
};

}  // namespace modelyard
