/*
 * Passes a script's HostCommand on to the matching KZNatives callback, where only an offer uses
 * the command's amount and text.
 */
#include "ScriptNatives.h"

#include "app/KZNatives.h"

void callNative(const HostCommand& command) {
    switch (command.kind) {
        case HostCommand::EngineStart: KZNatives::engineStart(); break;
        case HostCommand::Back: KZNatives::onBackPressed(); break;
        case HostCommand::Offer: KZNatives::offerCoinUpdate(command.amount, command.text); break;
        case HostCommand::Share: KZNatives::faceBookShareSuccess(); break;
    }
}
