#include "calendar_plugin.h"

#include <QExtensionManager>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>

#include "calendar_task_menu.h"
#include "velkoro_widget.h"

namespace velkoro::qt::designer {

namespace {

// The class as forms name it: uic writes it into the generated code and QUiLoader looks the
// plugin up by it, so it is the widget's own qualified name.
QString WidgetClassName() { return QString::fromLatin1(VelkoroWidget::staticMetaObject.className()); }

// A month sheet: a red band with two rings on a white page, and the days as a grid of dots, one
// of them (a holiday) red. Drawn for each size, so that it is sharp in every list.
QPixmap CalendarPicture(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal unit = size / 16.0;
  const QRectF page(unit, 1.5 * unit, 14 * unit, 13.5 * unit);
  painter.setPen(QPen(QColor(0x55, 0x55, 0x55), unit * 0.75));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(page, unit, unit);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xD0, 0x30, 0x30));
  painter.drawRect(QRectF(page.left(), page.top(), page.width(), 3.5 * unit));
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) {
      painter.setBrush(row == 1 && col == 0 ? QColor(0xD0, 0x30, 0x30) : QColor(0x40, 0x40, 0x40));
      painter.drawRect(QRectF((3 + 3 * col) * unit, (6.5 + 2.5 * row) * unit, 1.5 * unit, 1.5 * unit));
    }
  }
  return picture;
}

}  // namespace

CalendarPlugin::CalendarPlugin(QObject* parent) : QObject(parent) {}

QString CalendarPlugin::name() const { return WidgetClassName(); }

QString CalendarPlugin::group() const { return QStringLiteral("Velkoro"); }

QString CalendarPlugin::toolTip() const {
  return tr("祝日・六曜・ユーザー日付を表示する月のカレンダー");
}

QString CalendarPlugin::whatsThis() const {
  return tr("日本の祝日(振替休日・国民の休日を含む)、六曜、ユーザー日付を表示し、"
            "日付を選択できる月のカレンダーです。右クリックの「プロパティ…」で"
            "プロパティページを開きます。");
}

QString CalendarPlugin::includeFile() const { return QStringLiteral("velkoro_widget.h"); }

QIcon CalendarPlugin::icon() const {
  QIcon icon;
  for (int size : {16, 22, 24, 32, 48, 64}) icon.addPixmap(CalendarPicture(size));
  return icon;
}

QString CalendarPlugin::domXml() const {
  // A new calendar gets the size the widget asks for with the application's font.
  static const QSize size = VelkoroWidget(nullptr, true).sizeHint();
  return QStringLiteral(
             "<ui language=\"c++\">\n"
             " <widget class=\"%1\" name=\"calendar\">\n"
             "  <property name=\"geometry\">\n"
             "   <rect><x>0</x><y>0</y><width>%2</width><height>%3</height></rect>\n"
             "  </property>\n"
             " </widget>\n"
             "</ui>\n")
      .arg(WidgetClassName())
      .arg(size.width())
      .arg(size.height());
}

QWidget* CalendarPlugin::createWidget(QWidget* parent) {
  const bool on_edited_form =
      core_ != nullptr && QDesignerFormWindowInterface::findFormWindow(parent) != nullptr;
  return new VelkoroWidget(parent, /*run_mode=*/!on_edited_form);
}

void CalendarPlugin::initialize(QDesignerFormEditorInterface* core) {
  if (initialized_) return;
  initialized_ = true;
  core_ = core;
  if (core == nullptr) return;
  if (QExtensionManager* manager = core->extensionManager()) {
    manager->registerExtensions(new CalendarTaskMenuFactory(manager),
                                Q_TYPEID(QDesignerTaskMenuExtension));
  }
}

}  // namespace velkoro::qt::designer
