/*
 * Keeps the latest counts and texts a job reports; each setter only overwrites the stored values
 * and notifies nobody.
 */
#include "model/Qx_Job_Status.h"

Qx_Job_Status::~Qx_Job_Status() = default;

void Qx_Job_Status::set_counts(int line_count, int error_count) {
    lines = line_count;
    errors = error_count;
}

void Qx_Job_Status::set_operation(const char* text) {
    if (text != nullptr) {
        operation = text;
    }
}

void Qx_Job_Status::set_counter_label(const char* text) {
    if (text != nullptr) {
        counter_label = text;
    }
}
