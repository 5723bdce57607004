/*
 * Lets a coin be handed over without knowing what counts it.
 */
#pragma once

class Coin;

class ICoinCollectorProvider {
public:
    virtual ~ICoinCollectorProvider() = default;
    virtual void AddCoin(Coin* coin) = 0;
};
