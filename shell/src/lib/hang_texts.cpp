/*
 * Finds the hang prompt's wording for a language tag in a fixed table. hang_texts tries the full
 * tag against the entries, then the base language, and finally takes the first entry, so a text
 * comes back even for an empty tag. The result refers to static data and stays valid for the whole
 * run.
 */
#include "lib/hang_texts.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace fyx {
namespace {

using Entry = std::pair<std::string_view, HangTexts>;

// English first: the fallback.
constexpr std::array kTexts{
    Entry{"en",
          {"FYX is not responding", "A game or page has stopped responding. You can wait for it or reload FYX.", "Wait",
           "Reload"}},
    Entry{"tr",
          {"FYX yanıt vermiyor",
           "Bir oyun ya da sayfa yanıt vermeyi durdurdu. Bekleyebilir ya da FYX'i yeniden yükleyebilirsin.", "Bekle",
           "Yeniden yükle"}},
    Entry{"de",
          {"FYX reagiert nicht", "Ein Spiel oder eine Seite reagiert nicht mehr. Du kannst warten oder FYX neu laden.",
           "Warten", "Neu laden"}},
    Entry{"fr",
          {"FYX ne répond pas", "Un jeu ou une page ne répond plus. Tu peux patienter ou recharger FYX.", "Patienter",
           "Recharger"}},
    Entry{"es",
          {"FYX no responde", "Un juego o una página ha dejado de responder. Puedes esperar o recargar FYX.", "Esperar",
           "Recargar"}},
    Entry{"pt-BR",
          {"O FYX não está respondendo", "Um jogo ou página parou de responder. Você pode esperar ou recarregar o FYX.",
           "Esperar", "Recarregar"}},
    Entry{"ru",
          {"FYX не отвечает", "Игра или страница перестала отвечать. Можно подождать или перезагрузить FYX.",
           "Подождать", "Перезагрузить"}},
    Entry{"ja",
          {"FYX が応答していません", "ゲームまたはページが応答しなくなりました。待つか、FYX を再読み込みできます。",
           "待つ", "再読み込み"}},
    Entry{"ko",
          {"FYX가 응답하지 않습니다", "게임 또는 페이지가 응답하지 않습니다. 기다리거나 FYX를 다시 불러올 수 있습니다.",
           "기다리기", "다시 불러오기"}},
    Entry{"zh-Hans", {"FYX 没有响应", "某个游戏或页面已停止响应。你可以等待，或重新加载 FYX。", "等待", "重新加载"}},
};

// Letter case is ignored, so "PT-br" equals "pt-BR"; tags of different length do not match.
bool same_tag(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// Without a hyphen find returns npos and the whole tag is its own base.
std::string_view base_of(std::string_view tag) { return tag.substr(0, tag.find('-')); }

}  // namespace

const HangTexts& hang_texts(std::string_view language) {
  for (const auto& [tag, texts] : kTexts)
    if (same_tag(tag, language)) return texts;
  // Both sides are reduced, so "pt-PT" reaches "pt-BR" through "pt". This pass must come second,
  // or a regional entry could hide an exact one further down; among entries sharing a base the
  // first in the table wins.
  for (const auto& [tag, texts] : kTexts)
    if (same_tag(base_of(tag), base_of(language))) return texts;
  return kTexts.front().second;
}

}  // namespace fyx
