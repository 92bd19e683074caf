// The calendar in a QML window: the item draws the same calendar as the widget and takes the
// same clicks, keys and wheel; the line below it tells about the day clicked last.
import QtQuick
import QtQuick.Window
import Velkoro

Window {
    id: window
    width: 360
    height: 320
    visible: true
    title: "Velkoro"
    color: systemPalette.window

    // The widget follows the application's palette; the rest of the window does too.
    SystemPalette { id: systemPalette }

    // "2027/05/03 月 憲法記念日 赤口": the day, its weekday, its holiday and its Rokuyou.
    function describe(date) {
        const info = calendar.dateInfo(date)
        const parts = [Qt.formatDate(date, "yyyy/MM/dd"), "日月火水木金土"[date.getDay()]]
        if (calendar.isHoliday(date))
            parts.push(calendar.holidayName(date))
        if (info.RokuyouName)
            parts.push(info.RokuyouName)
        return parts.join(" ")
    }

    VelkoroCalendar {
        id: calendar
        objectName: "calendar"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: caption.top }
        anchors.margins: 8
        focus: true
        onClicked: (date) => caption.text = window.describe(date)
    }

    Text {
        id: caption
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 8 }
        color: systemPalette.windowText
        text: "日付をクリックしてください"
    }
}
