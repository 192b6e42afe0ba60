#pragma once

// Item 13: the beginning date, typed digit by digit as MM/DD/YYYY.
void UsersDate();
// The A entry of item 3 or 4 (`item`): the level payment that pays the
// balance off in a number of months, as a fixed payment or a percentage.
void PaymentAssist(int item);
