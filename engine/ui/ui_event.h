#pragma once
// A list of handlers behind one user-interface event. Each handler runs guarded, so a throw is
// logged and the next handler still runs; handlers may subscribe or unsubscribe while it fires.
//
// A handler that belongs to something which may go before the event is subscribed scoped: the
// Subscription it returns is kept as that owner's member, and the handler ends with it.
//
//     class Sound : public Component { Subscription _click; ...
//         void Awake() override { _click = button.Click.SubscribeScoped([] { Play(); }); } };
//
// Subscribe alone is for wiring that lasts as long as the event (made with the scene, its
// handlers checking their own targets through Refs).

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/lifetime.h"

namespace engine {

class UiEvent;

// Ends its handler's subscription when destroyed, reset or replaced; harmless once the event
// is gone.
class Subscription {
public:
    Subscription() = default;
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // The handler runs no more; later calls do nothing.
    void Reset();

private:
    friend class UiEvent;

    Subscription(Handle<UiEvent> event, std::uint64_t id) : _event(event), _id(id) {}

    Handle<UiEvent> _event;
    std::uint64_t _id = 0;
};

class UiEvent {
public:
    using Handler = std::function<void()>;

    explicit UiEvent(std::string name) : _name(std::move(name)) {}
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    // For as long as the event lives.
    void Subscribe(Handler handler);
    // Until the returned subscription ends (or the event goes).
    [[nodiscard]] Subscription SubscribeScoped(Handler handler);
    void Clear() { _handlers.clear(); }

    // Runs the handlers subscribed when it starts, except those whose subscription ended
    // meanwhile; stops if a handler destroys the event.
    void Invoke() const;

private:
    friend class Subscription;

    struct Entry {
        std::uint64_t Id = 0;
        Handler Callback;
    };

    std::uint64_t Add(Handler handler);
    void Remove(std::uint64_t id);
    bool Has(std::uint64_t id) const;

    std::string _name;
    std::vector<Entry> _handlers;
    std::uint64_t _lastId = 0;
    Lifetime _lifetime;
};

}  // namespace engine
