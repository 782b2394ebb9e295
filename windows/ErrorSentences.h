// The error window's sentences, one for each error code the calculations
// return, in the order the window compares the codes.
#pragma once

#include <array>
#include <string_view>

namespace orvadel {

struct ErrorSentence {
  std::string_view code;
  std::string_view sentence;  // UTF-8
};

inline constexpr std::array<ErrorSentence, 8> kErrorSentences{{
    {"tg", "Тангенс от этого аргумента не определён"},
    {"ctg", "Котангенс от этого аргумента не определён"},
    {"sc", "Секонс от этого аргумента не определён"},
    {"csc", "Косеконс от этого аргумента не определён"},
    {"dlz", "Действительных корней нет!"},
    {"aiz", "Коэффицент при старшей степени не 0"},
    {"biz", "0 в степени не определён!"},
    {"mln", "a должно быть больше b"},
}};

}  // namespace orvadel
