#pragma once
#include <string>

// The store review requester and its count of app runs in "AppSessionCount" (0 after the
// prompt was closed, -1: never ask again, -2: the review was requested).
class RateUsManager {
public:
    static bool& sessionIsCounted();
    static int& remoteSessionsCount(); // runs that must be exceeded before a review is asked for
    static bool& reviewClient();       // the store's review client exists

    RateUsManager();

    static void SessionCountring();
    static bool WillShow();
    static void ShowRateUsPopup();
    static void Rate();
    static void ShowRateUs();
    static void RateUsPopupClosed();
    static void DontAskagane();
};

// The store links the app opens: its own page per platform; settings, not code.
namespace storelinks {
std::string StorePage();
}

class iOSReviewRequest {
public:
    static void Request() {}
};
