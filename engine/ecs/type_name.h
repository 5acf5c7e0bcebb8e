#pragma once
// Readable names of record types for messages: "TransformLink" for engine::game::TransformLink.

#include <string_view>

namespace engine {

namespace detail {

// The compiler spells the template argument inside the function signature; this cuts it out.
constexpr std::string_view TypeNameFromSignature(std::string_view signature) {
    constexpr std::string_view marker = "T = ";
    const auto start = signature.find(marker) + marker.size();
    const auto end = signature.find_first_of(";]", start);
    const auto full = signature.substr(start, end - start);
    const auto qualified = full.substr(0, full.find('<'));
    const auto lastScope = qualified.rfind("::");
    return lastScope == std::string_view::npos ? full : full.substr(lastScope + 2);
}

}  // namespace detail

// Namespaces are stripped; template arguments, if any, are kept as the compiler writes them.
template <typename T>
constexpr std::string_view TypeName() {
    return detail::TypeNameFromSignature(__PRETTY_FUNCTION__);
}

}  // namespace engine
