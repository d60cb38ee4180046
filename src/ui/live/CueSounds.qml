import QtQuick
import QtMultimedia

// The interval cue's tones. Loaded only while the sound cue is on, so that
// Qt Multimedia never slows the start of the app; without an audio device the
// effects simply stay silent.
Item {
    function boundary(compositeTurn) {
        (compositeTurn ? compositeTone : boundaryTone).play()
    }
    function windowOpening() {
        windowTone.play()
    }
    SoundEffect { id: boundaryTone; source: "qrc:/assets/sounds/boundary.wav" }
    SoundEffect { id: compositeTone; source: "qrc:/assets/sounds/composite.wav" }
    SoundEffect { id: windowTone; source: "qrc:/assets/sounds/window.wav" }
}
