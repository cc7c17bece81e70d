#pragma once
// The check-digit arithmetic of the bank-slip standard and of the banks' own numbers. Every
// function takes a text of decimal digits (the callers have checked it) and returns the raw
// sum or remainder: what a result of 10 or 11 becomes differs from bank to bank, so each
// bank rule maps it itself.
#include <QString>

#include <vector>

namespace zavik::billing {

// Modulo 10 with weights 2,1,2,1... from the rightmost digit, two-digit products counted
// by their digits; (10 - sum % 10) % 10. The digitable line's field digits and Itaú's DACs.
int modulo10(const QString& digits);

// Sum of the digits times weights 2,3,...,maxWeight,2,3... from the rightmost digit.
int modulo11Sum(const QString& digits, int maxWeight = 9);

// Sum of the digits times the given weights, the first weight on the leftmost digit and the
// list repeated as often as needed (Sicoob's 3,1,9,7).
int weightedSumFromLeft(const QString& digits, const std::vector<int>& weights);

// Sum of the digits times the given weights, the first weight on the rightmost digit and
// the list repeated (Banco do Brasil's 9,8,...,2).
int weightedSumFromRight(const QString& digits, const std::vector<int>& weights);

// The general check digit of the 44-digit bar code (position 5) over the other 43 digits:
// 11 - sum % 11 with weights 2-9, where 0, 10 and 11 become 1, so it is never 0.
int generalCheckDigit(const QString& digits43);

}  // namespace zavik::billing
