/*
 * An address is checked first and only then given to the handler, SDL's by default, so a handler
 * passed to the constructor sees nothing that IsAllowed refuses.
 */
#include "engine/platform/url_opener.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"

namespace engine {

namespace {

// The size test comes first because std::equal reads as many characters of text as the prefix has.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values, which a plain char can hold for
               // bytes above 0x7f.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool OpenWithSdl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

UrlOpener::UrlOpener() : _handler(OpenWithSdl) {}

UrlOpener::UrlOpener(Handler handler) : _handler(std::move(handler)) {}

bool UrlOpener::IsAllowed(std::string_view url) {
    const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Spaces, control characters and DEL fail; bytes from 0x80 up pass.
        return byte <= 0x20 || byte == 0x7f;
    });
    const std::size_t schemeLength = StartsWithNoCase(url, "https://")  ? 8
                                     : StartsWithNoCase(url, "http://") ? 7
                                                                        : 0;
    return plain && schemeLength > 0 && url.size() > schemeLength;
}

bool UrlOpener::OpenUrl(const std::string& url) const {
    if (!IsAllowed(url)) {
        Log::Warning("Refusing to open the address " + Log::Quote(url) +
                     ": only http:// and https:// addresses are opened");
        return false;
    }
    return _handler(url);
}

}  // namespace engine
