#pragma once
// Opens web addresses with the platform's handler; only http and https addresses pass.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class UrlOpener {
public:
    // Hands an accepted address to the platform; returns whether it was opened.
    using Handler = std::function<bool(const std::string& url)>;

    // SDL_OpenURL.
    UrlOpener();
    explicit UrlOpener(Handler handler);

    // Refuses (with a log line, returning false) anything but a plain http or https address.
    bool OpenUrl(const std::string& url) const;

    static bool IsAllowed(std::string_view url);

private:
    Handler _handler;
};

}  // namespace engine
