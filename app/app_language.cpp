/*
 * Picks, remembers and applies the program's language. The pick is stored in QSettings as "en" or
 * "zh_CN". ApplyLanguage swaps the application's tagged translators and records the language in an
 * application property, which CurrentLanguage reads back. GameText and TranslatedText then look up
 * game-logic strings through whatever translators are installed.
 */
#include "app/app_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include "game/translatable_text.h"

namespace vixdida::app {

namespace {

constexpr char LanguageKey[] = "language";
// Where the application keeps the current language and its translators.
constexpr char LanguageProperty[] = "vixdidaLanguage";
// Tags every translator made here so ApplyLanguage can find and remove the previous ones.
const QString TranslatorName = QStringLiteral("vixdidaTranslator");

QString LanguageCode(Language language) {
  return language == Language::English ? QStringLiteral("en") : QStringLiteral("zh_CN");
}

QSettings Settings() { return QSettings(QStringLiteral("vixdida"), QStringLiteral("vixdida")); }

// The new translator is owned by the application; when loading or installing fails it is deleted,
// so a missing file just leaves that translation out.
void Install(QCoreApplication& app, const QString& name, const QString& folder) {
  auto* translator = new QTranslator(&app);
  translator->setObjectName(TranslatorName);
  if (!translator->load(name, folder) || !QCoreApplication::installTranslator(translator)) {
    delete translator;
  }
}

}  // namespace

Language SystemLanguage() {
  const QLocale::Language system = QLocale::system().language();
  return system == QLocale::Chinese || system == QLocale::C ? Language::Chinese : Language::English;
}

Language SavedLanguage() {
  const QString code = Settings().value(QLatin1String(LanguageKey)).toString();
  if (code == LanguageCode(Language::English)) return Language::English;
  if (code == LanguageCode(Language::Chinese)) return Language::Chinese;
  // Any other stored value, or none at all, falls back to the system locale.
  return SystemLanguage();
}

void SaveLanguage(Language language) {
  Settings().setValue(QLatin1String(LanguageKey), LanguageCode(language));
}

void ApplyLanguage(Language language) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  // Removing the old translators first keeps a switch from English back to Chinese from leaving
  // the English texts active.
  for (QTranslator* old : app->findChildren<QTranslator*>(TranslatorName)) {
    QCoreApplication::removeTranslator(old);
    delete old;
  }
  app->setProperty(LanguageProperty, int(language));
  const QString code = LanguageCode(language);
  Install(*app, QStringLiteral("qtbase_") + code,
          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  // The program's texts are written in Chinese: only other languages need
  // a translation of them.
  if (language != Language::Chinese) {
    Install(*app, QStringLiteral("vixdida_") + code, QStringLiteral(":/i18n"));
  }
}

Language CurrentLanguage() {
  const QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return Language::Chinese;
  // An unset property converts to 0, which is Language::Chinese, so Chinese is returned until a
  // language is applied.
  return app->property(LanguageProperty).toInt() == int(Language::English) ? Language::English
                                                                           : Language::Chinese;
}

game::MoveNotation NotationFor(Language language) {
  return language == Language::English ? game::MoveNotation::Wxf : game::MoveNotation::Chinese;
}

QString GameText(std::string_view text) {
  const QByteArray source(text.data(), qsizetype(text.size()));
  // With no matching entry in game::GameTextContext, Qt returns the source text, i.e. the Chinese
  // original.
  return QCoreApplication::translate(game::GameTextContext, source.constData());
}

QString TranslatedText(const game::TranslatableText& text) {
  return QString::fromStdString(game::ComposeText(
      text, [](std::string_view marked) { return GameText(marked).toStdString(); }));
}

}  // namespace vixdida::app
