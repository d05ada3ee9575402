#pragma once
// The hang prompt's few texts, in the client's languages.
#include <string_view>

namespace fyx {

struct HangTexts {
  std::string_view title;
  std::string_view message;
  std::string_view wait;
  std::string_view reload;
};

// The texts for a language tag as the page states it ("de", "pt-BR", "zh-Hans"); a tag the table
// lacks falls back to its base language, then to English.
const HangTexts& hang_texts(std::string_view language);

}  // namespace fyx
