/*
 * Lets components be made, filled in and sent messages by name. `SNUG_COMPONENT` runs
 * `RegisterComponent` during static initialisation, which fills a `ComponentType` row, and the
 * field and message lists then add their entries to that row. Each entry is a plain function that
 * casts the component to its class and reads one member or calls one operation. Message arguments
 * pass through `Fit`, which converts them or turns them down, before `Deliver` makes the call.
 */
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/fields.h"
#include "platform/core/object.h"

// Makes a component known to templates and messages. Write it once, in the class's source file:
//
//     SNUG_COMPONENT(EatItem, BaseFloorItem, SNUG_FIELDS(image, foodSprites), SNUG_MESSAGES(Fill));
//
// Both lists are optional, name public members, and add to those of the base class. A message's
// operation takes at most one argument.
#define SNUG_COMPONENT(Type, Base, ...)                                             \
    [[maybe_unused]] static const bool kIsRegistered##Type = [] {                   \
        using Self = Type;                                                          \
        [[maybe_unused]] auto& type = ::snug::RegisterComponent<Self, Base>(#Type); \
        __VA_ARGS__;                                                                \
        return true;                                                                \
    }()

// These lists work only inside `SNUG_COMPONENT`, whose lambda declares the `type` and `Self` that
// they use. For `image, foodSprites` this gives two `AddField` calls joined by a comma operator,
// so the whole list is one expression.
#define SNUG_FIELDS(...) SNUG_EACH(SNUG_FIELD, __VA_ARGS__)
#define SNUG_MESSAGES(...) SNUG_EACH(SNUG_MESSAGE, __VA_ARGS__)
// A field or operation under another name, such as a private member's or an overload's.
#define SNUG_FIELD_AS(name, member) type.AddField<Self, &Self::member>(name)
#define SNUG_MESSAGE_AS(name, operation) type.AddMessage<Self, &Self::operation>(name)

#define SNUG_FIELD(member) SNUG_FIELD_AS(#member, member)
#define SNUG_MESSAGE(operation) SNUG_MESSAGE_AS(#operation, operation)
// A macro is not expanded again within its own expansion, so each step leaves the next one
// unexpanded and a further scan has to pick it up. The three nested rescans make at least 48
// scans, enough for 48 names; a list too long for them would leave macro names in the code.
#define SNUG_EACH(apply, ...) \
    SNUG_RESCAN16(SNUG_RESCAN16(SNUG_RESCAN16(SNUG_EACH_STEP(apply, __VA_ARGS__))))
// `__VA_OPT__` leaves out both the comma and the next step after the last item, which ends the
// recursion.
#define SNUG_EACH_STEP(apply, first, ...) \
    apply(first) __VA_OPT__(, SNUG_EACH_AGAIN SNUG_PARENTHESES(apply, __VA_ARGS__))
// Named without its parentheses in the step above, so that it becomes a call only on the next
// scan.
#define SNUG_EACH_AGAIN() SNUG_EACH_STEP
#define SNUG_PARENTHESES ()
#define SNUG_RESCAN16(...) SNUG_RESCAN4(SNUG_RESCAN4(SNUG_RESCAN4(SNUG_RESCAN4(__VA_ARGS__))))
#define SNUG_RESCAN4(...) SNUG_RESCAN(SNUG_RESCAN(SNUG_RESCAN(SNUG_RESCAN(__VA_ARGS__))))
#define SNUG_RESCAN(...) __VA_ARGS__

namespace snug {

// A type's name as it is written in the code, without namespaces.
std::string NameOfType(const std::type_info& type);

// One row of the table from which components are made by name.
class ComponentType {
public:
    using FieldReader = void (*)(Component&, const FieldSource&);
    // False when the argument does not fit.
    using Receiver = bool (*)(Component&, const MessageArgument&);

    std::string_view name;
    const std::type_info* base = nullptr;
    // Null for an abstract class.
    std::unique_ptr<Component> (*make)() = nullptr;
    // This and `kind` are filled in together with `make`, so they stay 0 for an abstract class.
    unsigned callbacks = 0;
    std::uint8_t kind = 0;

    static ComponentType& Register(std::string_view name, const std::type_info& type);
    static const ComponentType* Named(std::string_view name);
    static const ComponentType* Of(const std::type_info& type);
    static std::vector<std::string_view> AllNames();

    // These look through the base classes too.
    FieldReader FindField(std::string_view field) const;
    Receiver FindReceiver(std::string_view message) const;
    bool IsA(std::string_view typeName) const;

    // The member is a template argument, not a capture, so the lambda can become a plain function
    // pointer. Its cast is unchecked: the reader may be given only components of class T or
    // derived from it, as when it was found through the component's own type.
    template <class T, auto Member>
    void AddField(std::string_view field) {
        Add(field, [](Component& component, const FieldSource& from) {
            ReadField(from, static_cast<T&>(component).*Member);
        });
    }

    template <class T, auto Operation>
    void AddMessage(std::string_view message) {
        Add(message, [](Component& component, const MessageArgument& argument) {
            return Deliver(static_cast<T&>(component), Operation, argument);
        });
    }

private:
    void Add(std::string_view field, FieldReader reader);
    void Add(std::string_view message, Receiver receiver);
    const ComponentType* Base() const;

    template <class To>
    static std::optional<To> Fit(const MessageArgument& argument) {
        // Tried in order: the same type passes unchanged, a number converts to another arithmetic
        // type, and a string may name an enum value. A bool does not become a number, though a
        // number can become a bool.
        const auto convert = []<class From>(const From& value) -> std::optional<To> {
            constexpr bool kFromNumber = std::is_same_v<From, int> || std::is_same_v<From, float>;
            if constexpr (std::is_same_v<From, To>) {
                return value;
            } else if constexpr (kFromNumber && std::is_arithmetic_v<To>) {
                // The limit keeps the cast to int within range, and a NaN fails the comparison
                // too. For an int parameter 3.7 arrives as 3, while 3e9 is dropped.
                return std::abs(double(value)) < 2e9 ? std::optional(To(value)) : std::nullopt;
            } else if constexpr (std::is_same_v<From, std::string> && NamedEnum<To>) {
                return ParseEnum<To>(value);
            } else {
                return std::nullopt;
            }
        };
        return std::visit(convert, argument);
    }

    template <class T, class Result, class Class, class... Parameter>
    static bool Deliver(T& receiver, Result (Class::*operation)(Parameter...),
                        const MessageArgument& argument) {
        const auto call = [&](auto... fitted) {
            // With no parameters the fold is true, so such an operation runs whatever the message
            // carries. With one, an empty optional stops the call before the operation is touched.
            if (!(... && fitted)) {
                return false;
            }
            if constexpr (std::is_same_v<Result, Routine>) {
                // Qualified, so that a `Start` declared by the receiver's own class does not hide
                // the one meant here. Results of other kinds are discarded.
                receiver.Component::Start((receiver.*operation)(*fitted...));
            } else {
                (receiver.*operation)(*fitted...);
            }
            return true;
        };
        // Without parameters the line below never uses `argument`, and this keeps the compiler
        // from warning about it.
        static_cast<void>(argument);
        return call(Fit<std::remove_cvref_t<Parameter>>(argument)...);
    }

    // Only what this class lists itself; entries of its bases stay in their own rows.
    std::vector<std::pair<std::string_view, FieldReader>> _fields;
    std::vector<std::pair<std::string_view, Receiver>> _receivers;
};

template <class T, class Base>
ComponentType& RegisterComponent(std::string_view name) {
    static_assert(std::is_base_of_v<Base, T> && std::is_base_of_v<Component, Base>);
    ComponentType& type = ComponentType::Register(name, typeid(T));
    type.base = &typeid(Base);
    // `make_unique` would not compile for an abstract class. It still gets a row, so that derived
    // classes can find its fields and messages.
    if constexpr (!std::is_abstract_v<T>) {
        type.make = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        type.callbacks = Component::CallbacksOf<T>();
        type.kind = Component::ClassKindOf<T>();
    }
    return type;
}

}  // namespace snug
