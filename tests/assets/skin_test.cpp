// The 33 skins: present, accepted by Qt's style sheet parser, and showing
// the check marks of menu items.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

namespace {

QString Skin(int n) {
  QFile file(QStringLiteral(":/skins/skin%1.qss").arg(n));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// Collects what Qt says about style sheets while it is alive.
class StyleSheetWarnings {
 public:
  StyleSheetWarnings() {
    messages_ = &collected_;
    previous_ = qInstallMessageHandler(&Handler);
  }
  ~StyleSheetWarnings() {
    qInstallMessageHandler(previous_);
    messages_ = nullptr;
  }
  const QStringList& messages() const { return collected_; }

 private:
  static void Handler(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (messages_ && message.contains(QLatin1String("style"), Qt::CaseInsensitive)) {
      messages_->append(message);
    }
  }
  static inline QStringList* messages_ = nullptr;
  QStringList collected_;
  QtMessageHandler previous_ = nullptr;
};

// Applies a sheet to the application and polishes one of every widget kind the
// game shows; returns the parser's complaints.
QStringList ApplyAndPolish(const QString& sheet) {
  StyleSheetWarnings warnings;
  qApp->setStyleSheet(sheet);
  QMainWindow window;
  QMenu* menu = window.menuBar()->addMenu(QStringLiteral("电脑(&V)"));
  menu->addAction(QStringLiteral("棋颜色(红)"))->setCheckable(true);
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  auto* group = new QGroupBox(QStringLiteral("走棋速度"));
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(new QRadioButton(QStringLiteral("猎豹")));
  layout->addWidget(group);
  layout->addWidget(new QPushButton(QStringLiteral("确定")));
  layout->addWidget(new QLabel(QStringLiteral("着法列表")));
  layout->addWidget(new QTextEdit);
  layout->addWidget(new QLineEdit);
  window.setCentralWidget(central);
  window.show();
  const auto widgets = window.findChildren<QWidget*>();
  for (QWidget* w : widgets) w->ensurePolished();
  menu->ensurePolished();
  QApplication::processEvents();
  qApp->setStyleSheet(QString());
  return warnings.messages();
}

TEST(AssetSkins, AllThirtyThreeAreThereAndParse) {
  for (int n = 1; n <= 33; ++n) {
    SCOPED_TRACE(n);
    const QString sheet = Skin(n);
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(sheet.contains(QLatin1String("QMenuBar")));
    EXPECT_FALSE(sheet.contains(QLatin1Char('@'))) << "placeholder left unfilled";
    EXPECT_EQ(ApplyAndPolish(sheet), QStringList());
  }
}

TEST(AssetSkins, ParserComplaintsAreNoticed) {
  // Guards the check above: a broken sheet must be reported.
  EXPECT_FALSE(ApplyAndPolish(QStringLiteral("QMenu { color: red; ")).isEmpty());
}

// A checked menu item must look different from an unchecked one, for the
// plain check items and for the exclusive speed items alike.
TEST(AssetSkins, MenuCheckMarksAreVisible) {
  for (int n = 1; n <= 33; ++n) {
    SCOPED_TRACE(n);
    qApp->setStyleSheet(Skin(n));
    for (bool exclusive : {false, true}) {
      QMenu menu;
      QActionGroup group(&menu);
      group.setExclusive(exclusive);
      QAction* a = menu.addAction(QStringLiteral("乌龟"));
      QAction* b = menu.addAction(QStringLiteral("乌龟"));
      for (QAction* action : {a, b}) {
        action->setCheckable(true);
        if (exclusive) group.addAction(action);
      }
      a->setChecked(true);
      menu.ensurePolished();
      menu.adjustSize();
      const QImage image = menu.grab().toImage();
      // The square at the left end of each item holds its check mark.
      const QRect first = menu.actionGeometry(a);
      const QRect second = menu.actionGeometry(b);
      const QSize box(first.height(), first.height());
      EXPECT_NE(image.copy(QRect(first.topLeft(), box)), image.copy(QRect(second.topLeft(), box)))
          << "exclusive " << exclusive;
    }
  }
  qApp->setStyleSheet(QString());
}

}  // namespace
