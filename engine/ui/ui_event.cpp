/*
 * Keeps handlers under increasing ids, so that a Subscription can end exactly its own. A
 * Subscription reaches its event through a lifetime handle and leaves it alone once it is gone.
 * Invoke walks a copy of the list but checks the live one before each call.
 */
#include "engine/ui/ui_event.h"

#include <algorithm>
#include <utility>

#include "engine/core/guard.h"

namespace engine {

Subscription::Subscription(Subscription&& other) noexcept
    : _event(std::exchange(other._event, nullptr)), _id(std::exchange(other._id, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // Ends the subscription held so far; the source is then emptied, so its destructor removes
        // nothing.
        Reset();
        _event = std::exchange(other._event, nullptr);
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

void Subscription::Reset() {
    if (UiEvent* event = _event.Get()) {
        event->Remove(_id);
    }
    _event = nullptr;
    _id = 0;
}

void UiEvent::Subscribe(Handler handler) {
    Add(std::move(handler));
}

Subscription UiEvent::SubscribeScoped(Handler handler) {
    const std::uint64_t id = Add(std::move(handler));
    return Subscription(Handle<UiEvent>(this, _lifetime.Handle()), id);
}

void UiEvent::Invoke() const {
    const Handle<const UiEvent> self(this, _lifetime.Handle());
    // Copies, since a handler may destroy the event along with its owner.
    const std::string name = _name;
    const std::vector<Entry> snapshot = _handlers;
    for (const Entry& entry : snapshot) {
        // Looked up again before each handler, because the previous one may have destroyed the
        // event and `this` with it.
        const UiEvent* event = self.Get();
        if (event == nullptr) {
            return;
        }
        if (event->Has(entry.Id)) {
            RunGuarded(name, entry.Callback);
        }
    }
}

std::uint64_t UiEvent::Add(Handler handler) {
    // Counting starts at 1, leaving 0 for an empty Subscription. Removal does not free an id for
    // reuse.
    _handlers.push_back({++_lastId, std::move(handler)});
    return _lastId;
}

void UiEvent::Remove(std::uint64_t id) {
    std::erase_if(_handlers, [id](const Entry& entry) { return entry.Id == id; });
}

bool UiEvent::Has(std::uint64_t id) const {
    return std::any_of(_handlers.begin(), _handlers.end(),
                       [id](const Entry& entry) { return entry.Id == id; });
}

}  // namespace engine
