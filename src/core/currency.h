// The direction of a currency change and the pair of balances the game manager answers with.
#pragma once

namespace game {

enum class CurrencyConsume { None = 0, Add = 1, Deduct = 2 };

/// The gem and key balances at the moment they were asked for.
struct GetCurrency {
    int GemsCount_ = 0;
    int KeysCount_ = 0;
};

}  // namespace game
