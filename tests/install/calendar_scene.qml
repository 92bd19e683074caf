// A scene with the calendar, as an application writes one. What it answers by itself is
// computed in QML, so that the dates cross from JavaScript into the item and back.
import QtQuick
import Velkoro

Item {
    width: 360
    height: 300

    property var clickedDates: []
    // Today's law: 2024-02-23 is 天皇誕生日, 2024-12-23 no longer, and 山の日 is there.
    readonly property var answers: [
        calendar.isHoliday(new Date(2024, 1, 23)),
        calendar.isHoliday(new Date(2024, 11, 23)),
        calendar.holidayName(new Date(2024, 7, 11))
    ]

    VelkoroCalendar {
        id: calendar
        objectName: "calendar"
        anchors.fill: parent
        // A design-time property, declared as a scene declares any other.
        firstYoubi: 1
        onClicked: (date) => clickedDates.push(date)
    }
}
