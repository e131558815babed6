#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Names the cases of a parameterised test by the values they hold, so that a case keeps its
// name from build to build and says which it is: the 4th argument of INSTANTIATE_TEST_SUITE_P.
// A number or enumerator names itself, a string by its letters and digits, and a plain struct
// by its number and string fields in order ("412_0_9"); fields of other types are left out.
namespace support {

namespace case_name_detail {

// Converts to any field type, to count an aggregate's fields by brace initialisation.
struct AnyField {
    template <class T>
    operator T() const;
};

template <class T, class... Fields>
constexpr size_t field_count() {
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return field_count<T, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}

inline void append_text(std::string& name, std::string_view text) {
    for (char c : text)
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
}

template <class N>
std::string number_text(N n) {
    if constexpr (std::is_signed_v<N>) {
        if (n < 0) return "minus" + std::to_string(-int64_t(n));
        return std::to_string(int64_t(n));
    } else {
        return std::to_string(uint64_t(n));
    }
}

template <class T>
void append_value(std::string& name, const T& value) {
    std::string part;
    if constexpr (std::is_same_v<T, bool>) {
        part = value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        part = number_text(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", double(value));
        append_text(part, text);
    } else if constexpr (std::is_integral_v<T>) {
        part = number_text(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        append_text(part, std::string_view(value));
    } else {
        return;  // a table, a nested struct, a pointer: not part of the name
    }
    while (!part.empty() && part.back() == '_') part.pop_back();
    if (part.empty()) return;
    if (!name.empty()) name += '_';
    name += part;
}

template <class T>
std::string name_of(const T& param) {
    std::string name;
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                  std::is_convertible_v<const T&, std::string_view>) {
        append_value(name, param);
    } else {
        static_assert(std::is_aggregate_v<T>, "give this case type a name generator of its own");
        constexpr size_t n = field_count<T>();
        auto all = [&name](const auto&... field) { (append_value(name, field), ...); };
        if constexpr (n == 1) {
            const auto& [a] = param;
            all(a);
        } else if constexpr (n == 2) {
            const auto& [a, b] = param;
            all(a, b);
        } else if constexpr (n == 3) {
            const auto& [a, b, c] = param;
            all(a, b, c);
        } else if constexpr (n == 4) {
            const auto& [a, b, c, d] = param;
            all(a, b, c, d);
        } else if constexpr (n == 5) {
            const auto& [a, b, c, d, e] = param;
            all(a, b, c, d, e);
        } else if constexpr (n == 6) {
            const auto& [a, b, c, d, e, f] = param;
            all(a, b, c, d, e, f);
        } else if constexpr (n == 7) {
            const auto& [a, b, c, d, e, f, g] = param;
            all(a, b, c, d, e, f, g);
        } else if constexpr (n == 8) {
            const auto& [a, b, c, d, e, f, g, h] = param;
            all(a, b, c, d, e, f, g, h);
        } else if constexpr (n == 9) {
            const auto& [a, b, c, d, e, f, g, h, i] = param;
            all(a, b, c, d, e, f, g, h, i);
        } else if constexpr (n == 10) {
            const auto& [a, b, c, d, e, f, g, h, i, j] = param;
            all(a, b, c, d, e, f, g, h, i, j);
        } else if constexpr (n == 11) {
            const auto& [a, b, c, d, e, f, g, h, i, j, k] = param;
            all(a, b, c, d, e, f, g, h, i, j, k);
        } else if constexpr (n == 12) {
            const auto& [a, b, c, d, e, f, g, h, i, j, k, l] = param;
            all(a, b, c, d, e, f, g, h, i, j, k, l);
        } else {
            static_assert(n <= 12, "give this case type a name generator of its own");
        }
    }
    return name.empty() ? "none" : name;
}

}  // namespace case_name_detail

struct CaseName {
    template <class T>
    std::string operator()(const testing::TestParamInfo<T>& info) const {
        return case_name_detail::name_of(info.param);
    }
};

// The same after the case's place in the table, for tables whose values alone would give two
// cases one name (paths that differ only in their separators).
struct NumberedCaseName {
    template <class T>
    std::string operator()(const testing::TestParamInfo<T>& info) const {
        return std::to_string(info.index) + "_" + case_name_detail::name_of(info.param);
    }
};

}  // namespace support
