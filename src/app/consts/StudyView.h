/*
 * Gives the study screen's notifications and events their fixed texts, plus small numbers for the
 * card background. Nothing here runs: a sender names its message with one of these strings and a
 * listener compares against the same constant. Use the constant and not a typed-in text, since a
 * misspelt constant stops the build while a misspelt text merely matches nothing. The strings are
 * read-only and exist once for the whole program, which the inline keyword allows for a definition
 * in a header.
 */
#pragma once

#include <QString>

namespace zel {

// Names of the study screen. RESET, the MAKE_ names, DISPOSE and CUSTOM_EVENT carry the prefix
// "StudyView_"; the event names and the remaining notifications are plain.
// Senders and listeners agree only through these texts, so each is an interface.
class StudyView {
public:
    StudyView() = delete;

    // The names below spell the prefix out instead of being built from BASE, so a new prefix has
    // to be put into each prefixed text as well.
    static inline const QString BASE = QStringLiteral("StudyView_");

    static inline const QString RESET = QStringLiteral("StudyView_RESET");
    static inline const QString MAKE_SET_AIM = QStringLiteral("StudyView_MAKE_SET_AIM");
    static inline const QString MAKE_VIEW_AIM = QStringLiteral("StudyView_MAKE_VIEW_AIM");
    static inline const QString MAKE_STUDY_FINISH = QStringLiteral("StudyView_MAKE_STUDY_FINISH");
    static inline const QString MAKE_WAVE_READY = QStringLiteral("StudyView_MAKE_WAVE_READY");
    static inline const QString MAKE_POPUP_AIM_FINISH = QStringLiteral("StudyView_MAKE_POPUP_AIM_FINISH");
    static inline const QString MAKE_STUDY_STOP = QStringLiteral("StudyView_MAKE_STUDY_STOP");
    static inline const QString MAKE_CARD = QStringLiteral("StudyView_MAKE_CARD");
    // The prefix keeps this apart from the accounts screen's "UserView_DISPOSE", so a listener for
    // one does not hear the other.
    static inline const QString DISPOSE = QStringLiteral("StudyView_DISPOSE");
    static inline const QString CUSTOM_EVENT = QStringLiteral("StudyView_CUSTOM_EVENT");
    // From here on the texts have no screen prefix. A new one must differ from the plain names of
    // the other screens too, or a listener there would take it for its own.
    static inline const QString EVENT_TIME_CLEAR = QStringLiteral("EVENT_TIME_CLEAR");
    static inline const QString EVENT_FADE_OUT_CARD = QStringLiteral("EVENT_FADE_OUT_CARD");
    // This text begins with the whole of EVENT_FADE_OUT_CARD, so names must be compared in full; a
    // starts-with test for the shorter one would match both.
    static inline const QString EVENT_FADE_OUT_CARD_QUICK = QStringLiteral("EVENT_FADE_OUT_CARD_QUICK");
    static inline const QString FAIL_SEND_DATA = QStringLiteral("FAIL_SEND_DATA");
    static inline const QString TIMER_STOP = QStringLiteral("TIMER_STOP");
    static inline const QString TIMER_START = QStringLiteral("TIMER_START");
    static inline const QString REFRESH_RIGHT_INFO = QStringLiteral("REFRESH_RIGHT_INFO");
    static inline const QString STOP_TEST_TEMPLATE = QStringLiteral("STOP_TEST_TEMPLATE");
    static inline const QString START_TEST_TEMPLATE = QStringLiteral("START_TEST_TEMPLATE");
    static inline const QString EVENT_CARD_BG_ON = QStringLiteral("EVENT_CARD_BG_ON");
    static inline const QString EVENT_CARD_BG_OFF = QStringLiteral("EVENT_CARD_BG_OFF");
    static inline const QString EVENT_DECK_ICON_UP = QStringLiteral("EVENT_DECK_ICON_UP");
    static inline const QString EVENT_DECK_ICON_INIT = QStringLiteral("EVENT_DECK_ICON_INIT");
    static inline const QString EVENT_SEND_BUG_REPORT = QStringLiteral("EVENT_SEND_BUG_REPORT");
    static inline const QString EVENT_SET_AIM_OK = QStringLiteral("EVENT_SET_AIM_OK");
    static inline const QString EVENT_VIEW_AIM_OK = QStringLiteral("EVENT_VIEW_AIM_OK");
    static inline const QString EVENT_WAIT_READY_OK = QStringLiteral("EVENT_WAIT_READY_OK");
    static inline const QString EVENT_GO_LIBRARY = QStringLiteral("EVENT_GO_LIBRARY");
    static inline const QString EVENT_GO_STAND_WAVE = QStringLiteral("EVENT_GO_STAND_WAVE");
    static inline const QString EVENT_CLICK_ENTER = QStringLiteral("EVENT_CLICK_ENTER");
    static inline const QString EVENT_MLINKER_YES = QStringLiteral("EVENT_MLINKER_YES");
    static inline const QString EVENT_MLINKER_NO = QStringLiteral("EVENT_MLINKER_NO");
    static inline const QString EVENT_CLEAR_CARD = QStringLiteral("EVENT_CLEAR_CARD");
    static inline const QString EVENT_CLEAR_CARD_FINISH = QStringLiteral("EVENT_CLEAR_CARD_FINISH");
    static inline const QString EVENT_SEND_POINT_LIST = QStringLiteral("EVENT_SEND_POINT_LIST");
    static inline const QString EVENT_CHECK_ANSWER = QStringLiteral("EVENT_CHECK_ANSWER");
    static inline const QString EVENT_CARD_UP = QStringLiteral("EVENT_CARD_UP");
    static inline const QString EVENT_CARD_DOWN_BACK = QStringLiteral("EVENT_CARD_DOWN_BACK");
    static inline const QString EVENT_SENTENCE_NOW = QStringLiteral("EVENT_SENTENCE_NOW");
    static inline const QString EVENT_SWIPE_CARD_ON = QStringLiteral("EVENT_SWIPE_CARD_ON");
    static inline const QString EVENT_SWIPE_CARD_OFF = QStringLiteral("EVENT_SWIPE_CARD_OFF");
    static inline const QString EVENT_CHANGE_BG = QStringLiteral("EVENT_CHANGE_BG");

    // Card background codes (payload of EVENT_CHANGE_BG).
    static constexpr uint BG_STUDY = 1;
    static constexpr uint BG_REVIEW = 2;
    // The two _PIN codes are the plain codes plus 2: BG_STUDY 1 gives 3 and BG_REVIEW 2 gives 4.
    // No code is 0, so a payload left at zero equals none of them.
    static constexpr uint BG_STUDY_PIN = 3;
    static constexpr uint BG_REVIEW_PIN = 4;
};

} // namespace zel
