#pragma once

namespace korval {
struct Game;
struct GameState;

// The quota ticker turns: the next company comes to the front and its price
// varies by its own random rule.
void VaryQuotaPrices(Game& g);
// True once a quota company is featured on the ticker: only then are quotas traded.
bool QuotaCompanyFeatured(const GameState& s);
// Paints the ten quota cells by owner for the highlighted company.
void RedrawQuotaCells(Game& g);
// Free quota cells of the highlighted company, as the board shows them.
int FreeQuotaCells(const Game& g);
// False (after the refusal message) when the wallet cannot pay.
bool BuyQuotas(Game& g, int p, int count);
void SellQuotas(Game& g, int p, int count);
}  // namespace korval
