pragma Singleton
import QtQml

// Where the user asks to go next. A page says what it wants shown and what that
// page starts from; the window alone knows which page that is and where it lies.
QtObject {
    // `page`: "home", "about", "student", "behaviors", "plan", "live", "results",
    // "agreement" or "overTime". `instead`: the asking page makes way for it.
    signal requested(string page, var properties, bool instead)

    // Shows `page` above the current one; Back returns.
    function open(page: string, properties: var) {
        requested(page, properties === undefined ? {} : properties, false)
    }
    // Shows `page` in place of the current one.
    function openInstead(page: string, properties: var) {
        requested(page, properties === undefined ? {} : properties, true)
    }
}
