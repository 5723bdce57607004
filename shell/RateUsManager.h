#pragma once

// The store review requester. Start-up creates it once; the review flow itself is not wired here.
class RateUsManager {
public:
    static bool sessionIsCounted;
    static int remoteSessionsCount; // runs that must be exceeded before a review is asked for

    RateUsManager();
};
