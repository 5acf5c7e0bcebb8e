#pragma once
// A list of handlers behind one user-interface event. Each handler runs guarded, so a throw is
// logged and the next handler still runs; handlers may subscribe or unsubscribe while it fires.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/guard.h"

namespace engine {

class UiEvent {
public:
    using Handler = std::function<void()>;
    using Token = std::uint64_t;

    explicit UiEvent(std::string name) : _name(std::move(name)) {}

    Token Subscribe(Handler handler) {
        _handlers.push_back({++_lastToken, std::move(handler)});
        return _lastToken;
    }
    // Unknown or already removed tokens are ignored.
    void Unsubscribe(Token token) {
        std::erase_if(_handlers, [token](const Entry& entry) { return entry.Id == token; });
    }
    void Clear() { _handlers.clear(); }

    // Runs the handlers subscribed when it starts.
    void Invoke() const {
        const std::vector<Entry> snapshot = _handlers;
        for (const Entry& entry : snapshot) {
            RunGuarded(_name, entry.Callback);
        }
    }

private:
    struct Entry {
        Token Id = 0;
        Handler Callback;
    };

    std::string _name;
    std::vector<Entry> _handlers;
    Token _lastToken = 0;
};

}  // namespace engine
