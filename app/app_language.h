// The language of the program's texts: Chinese (the texts as written) or
// English (the carried translation), with Qt's own dialogs in the same
// language. Chosen by the system locale until the player picks one in the
// help menu; the pick is remembered.
#pragma once

#include <QString>

#include "game/notation.h"
#include "game/translatable_text.h"

namespace vixdida::app {

enum class Language { Chinese, English };

// Chinese for a Chinese or a plain C/POSIX system locale, English otherwise.
Language SystemLanguage();
// The language the player picked last, else SystemLanguage().
Language SavedLanguage();
void SaveLanguage(Language language);

// Installs the translations of `language` on the application in place of the
// ones before; every widget then gets a LanguageChange event. Qt's own
// translation is left out when it is not installed on the system.
void ApplyLanguage(Language language);
// The language last applied; Chinese before any.
Language CurrentLanguage();

// The move notation players of the language read.
game::MoveNotation NotationFor(Language language);

// A text of the game logic (UTF-8, Chinese) in the current language.
QString GameText(std::string_view text);
// A text of the game logic with its arguments, each part in the current
// language.
QString TranslatedText(const game::TranslatableText& text);

}  // namespace vixdida::app
