#pragma once
// Interest-free loans of Village Care.
namespace mdlVCLoan {
// Marks the current tenant's active loans past their due date as overdue; returns
// how many, 0 on any error. Shows nothing.
int MarkOverdueVCLoans();
}
