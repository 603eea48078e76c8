#include "base/CalendarDate.h"

#include <charconv>
#include <cstdio>

namespace varlo {

int CalendarDate::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool CalendarDate::IsValid(int year, int month, int day) {
    return year >= 1 && year <= 9999 && day >= 1 && day <= DaysInMonth(year, month);
}

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int parts[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        auto end = i < 2 ? text.find('/') : text.size();
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view part = text.substr(0, end);
        std::size_t maxLen = i < 2 ? 2 : 4;
        if (part.empty() || part.size() > maxLen || (i == 2 && part.size() != 4)) return std::nullopt;
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        std::from_chars(part.data(), part.data() + part.size(), parts[i]);
        text.remove_prefix(i < 2 ? end + 1 : end);
    }
    if (!IsValid(parts[2], parts[1], parts[0])) return std::nullopt;
    return CalendarDate{parts[2], parts[1], parts[0]};
}

std::string CalendarDate::Format() const {
    int d = day % 100, m = month % 100, y = year % 10000;
    if (d < 0 || m < 0 || y < 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d, m, y);
        return buf;
    }
    // Calculations format thousands of dates: the digits are placed without the C library.
    auto digit = [](int v) { return static_cast<char>('0' + v % 10); };
    return {digit(d / 10), digit(d), '/', digit(m / 10), digit(m), '/', digit(y / 1000), digit(y / 100), digit(y / 10),
            digit(y)};
}

CalendarDate CalendarDate::NextDay() const {
    if (!Valid()) return *this;
    if (day < DaysInMonth(year, month)) return {year, month, day + 1};
    if (month < 12) return {year, month + 1, 1};
    if (year < 9999) return {year + 1, 1, 1};
    return *this;
}

bool DateTextBlank(std::string_view text) {
    text = text.substr(0, 10);
    if (text.find_first_not_of(' ') == std::string_view::npos) return true;
    if (text == kEmptyDateMask) return true;
    return !CalendarDate::Parse(text).has_value();
}

std::optional<CalendarDate> DateOfText(std::string_view text) { return CalendarDate::Parse(text.substr(0, 10)); }

} // namespace varlo
