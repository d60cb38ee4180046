pragma Singleton
import QtQuick
import Fennick

// Colours, font sizes and the live page's size sets in one place. States say
// what a thing means (enabled, flashing, timing); the pages pick the look here.
QtObject {
    // The software renderer draws no shader effects: no Material shadows there.
    readonly property bool noShaders: RendererInfo.software
    // Turns off the shadow layers of an item and of what it holds, where no shader can draw them.
    function dropShadows(item) {
        if (!noShaders || !item)
            return
        item.layer.enabled = false
        for (let i = 0; i < item.children.length; ++i)
            dropShadows(item.children[i])
    }
    readonly property color liveButton: "#616161"
    readonly property color liveButtonDisabled: "#1F000000"
    readonly property color liveButtonFlash: "#2979FF"
    readonly property color durationIdle: "#757575"
    readonly property color durationTiming: "#2E7D32"
    readonly property color liveText: "#FFFFFF"
    readonly property color liveHint: "#B3FFFFFF"
    readonly property color liveTextDisabled: "#61000000"
    readonly property color compositeOutline: "#CE93D8"

    // Font sizes of the other pages, in pixels.
    readonly property int fontTiny: 11
    readonly property int fontCaption: 12
    readonly property int fontSmall: 13
    readonly property int fontBody: 14
    readonly property int fontButton: 16
    readonly property int fontSubtitle: 18
    readonly property int fontTitle: 20
    readonly property int fontHeading: 22
    readonly property int fontDisplay: 24

    // The other pages' colours.
    readonly property color textStrong: "#212121"
    readonly property color textHeading: "#424242"
    readonly property color textMuted: "#616161"
    readonly property color textHint: "#757575"
    readonly property color textSecondary: "#8A000000"
    readonly property color textError: "#D32F2F"
    // Below a usual minimum (agreement under 80 %): dark amber on a light amber cell.
    readonly property color textWarning: "#8A4B00"
    readonly property color warningFill: "#FFF3E0"
    readonly property color danger: "#E53935"
    readonly property color dangerPressed: "#14E53935"
    readonly property color divider: "#E0E0E0"
    readonly property color gridLine: "#DDDDDD"
    readonly property color outline: "#BDBDBD"
    readonly property color tileBorder: "#D0D0D0"
    readonly property color cardBorder: "#E3E3E3"
    readonly property color cardHeader: "#F2F2F2"
    readonly property color sectionHeader: "#14000000"
    readonly property color tableHeader: "#F5F5F5"
    readonly property color iconButton: "#F0F0F0"
    readonly property color totalFill: "#EEEEEE"
    readonly property color messageBar: "#323232"
    readonly property color tooltip: "#E6616161"
    readonly property color infoFill: "#E3F2FD"
    readonly property color infoText: "#1565C0"
    readonly property color noteText: "#607D8B"
    readonly property color chipFill: "#ECEFF1"
    readonly property color chipBorder: "#CFD8DC"
    readonly property color chartTarget: "#3F51B5"
    readonly property color chartComposite: "#8E24AA"
    readonly property color chartRate: "#00796B"
    readonly property color badgeTarget: "#4CAF50"
    readonly property color badgeTargetBorder: "#388E3C"
    readonly property color badgeComposite: "#F44336"
    readonly property color badgeCompositeBorder: "#D32F2F"
    // Shadows drawn once, under the bar, cards, buttons and the switch handle.
    readonly property color shadowStrong: "#40000000"
    readonly property color shadowButton: "#38000000"
    readonly property color shadowSoft: "#1A000000"
    readonly property color shadowClear: "#00000000"

    // The live page's two size sets: compact when the shortest side of the
    // window is below 600.
    readonly property var liveRegular: ({
        pagePadH: 16,
        pagePadV: 12,
        paneGap: 14,
        panePadH: 12,
        panePadV: 10,
        paneInnerGap: 10,
        startEndLabelSize: 16,
        startEndPadV: 10,
        startEndPadH: 10,
        startEndMinHeight: 44,
        startMinWidth: 120,
        endMinWidth: 100,
        startEndGap: 10,
        badgePadH: 16,
        badgePadV: 8,
        turnLabelSize: 12,
        countdownSize: 20,
        turnGap: 2,
        chipPadH: 12,
        chipPadV: 8,
        chipLabelSize: 11,
        chipValueSize: 13,
        chipGap: 2,
        chipSpacing: 8,
        chipRunSpacing: 8,
        headerPadH: 10,
        headerPadV: 6,
        sectionTitleSize: 14,
        buttonSpacing: 10,
        buttonRunSpacing: 10,
        buttonMinHeight: 70,
        buttonPadV: 16,
        buttonPadH: 18,
        nameSize: 21,
        hintSize: 14,
        nameHintGap: 4,
        minWidthNarrow: 140,
        minWidthWide: 170,
        compact: false
    })
    readonly property var liveCompact: ({
        pagePadH: 12,
        pagePadV: 10,
        paneGap: 10,
        panePadH: 10,
        panePadV: 10,
        paneInnerGap: 10,
        startEndLabelSize: 14,
        startEndPadV: 8,
        startEndPadH: 10,
        startEndMinHeight: 40,
        startMinWidth: 104,
        endMinWidth: 90,
        startEndGap: 8,
        badgePadH: 14,
        badgePadV: 6,
        turnLabelSize: 11,
        countdownSize: 18,
        turnGap: 2,
        chipPadH: 10,
        chipPadV: 6,
        chipLabelSize: 10.5,
        chipValueSize: 12.5,
        chipGap: 2,
        chipSpacing: 6,
        chipRunSpacing: 6,
        headerPadH: 8,
        headerPadV: 6,
        sectionTitleSize: 13.5,
        buttonSpacing: 8,
        buttonRunSpacing: 8,
        buttonMinHeight: 58,
        buttonPadV: 12,
        buttonPadH: 14,
        nameSize: 18,
        hintSize: 12,
        nameHintGap: 3,
        minWidthNarrow: 140,
        minWidthWide: 170,
        compact: true
    })
    function liveMetrics(windowWidth, windowHeight) {
        return Math.min(windowWidth, windowHeight) < 600 ? liveCompact : liveRegular
    }
    // The least width of a live button, by the width of its section.
    function liveButtonMinWidth(sectionWidth) {
        return sectionWidth >= 600 ? 170 : 140
    }
}
