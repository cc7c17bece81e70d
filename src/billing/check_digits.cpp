/*
 * Implements the check-digit sums declared in the header. Each function walks the digit text once
 * and reads every character as its value minus '0'. The two weighted variants cycle through their
 * weight list by index modulo its size. Only modulo10 and generalCheckDigit reduce the sum to a
 * digit; the others return the raw sum.
 */
#include "billing/check_digits.h"

namespace zavik::billing {

namespace {
int digitAt(const QString& digits, qsizetype index) { return digits.at(index).unicode() - u'0'; }
}  // namespace

int modulo10(const QString& digits) {
  int sum = 0;
  int weight = 2;
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    const int product = digitAt(digits, i) * weight;
    // A product is at most 9*2 = 18, so adding its tens and units counts its digits: 7*2 = 14 adds
    // 1+4 = 5.
    sum += product / 10 + product % 10;
    weight = weight == 2 ? 1 : 2;
  }
  // The outer % 10 keeps a sum that is already a multiple of ten at 0. A sum of 20 gives (10-0)%10
  // = 0, not 10, and a sum of 23 gives 7.
  return (10 - sum % 10) % 10;
}

int modulo11Sum(const QString& digits, int maxWeight) {
  int sum = 0;
  int weight = 2;
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    sum += digitAt(digits, i) * weight;
    weight = weight == maxWeight ? 2 : weight + 1;
  }
  return sum;
}

int weightedSumFromLeft(const QString& digits, const std::vector<int>& weights) {
  int sum = 0;
  for (qsizetype i = 0; i < digits.size(); ++i) sum += digitAt(digits, i) * weights[i % weights.size()];
  return sum;
}

int weightedSumFromRight(const QString& digits, const std::vector<int>& weights) {
  int sum = 0;
  for (qsizetype i = 0; i < digits.size(); ++i)
    sum += digitAt(digits, digits.size() - 1 - i) * weights[i % weights.size()];
  return sum;
}

int generalCheckDigit(const QString& digits43) {
  const int dv = 11 - modulo11Sum(digits43) % 11;
  return (dv == 0 || dv == 10 || dv == 11) ? 1 : dv;
}

}  // namespace zavik::billing
