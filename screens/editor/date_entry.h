#pragma once

// Item 13: the beginning date, typed digit by digit as MM/DD/YYYY.
void UsersDate();
// The A entry of items 3 and 4: the level payment that pays the balance off
// in a number of months.
void PaymentAssist();
