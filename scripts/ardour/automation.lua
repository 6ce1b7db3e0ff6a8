-- Ardour plays automation of two of the plug-in's parameters while its
-- transport rolls: a ramp of "0dB Ref" and a step of "Channel". The
-- processor must end up with the values at the end of the automation, as its
-- saved state shows.

dofile(os.getenv("QOR_ARDOUR_LIB"))

local SESSION = "automation"

-- Automation points as (seconds, value); the processor-state slot of the
-- parameter; the value it must hold once the transport has passed them all.
local LANES = {
    { label = "0dB Ref", slot = 4, points = { { 0, 0.125 }, { 0.5, 0.375 } }, final = 0.375 },
    { label = "Channel", slot = 1, points = { { 0, 0.5 }, { 0.25, 0.5 }, { 0.26, 1.0 } }, final = 1.0 },
}
local ROLL_SECONDS = 1.2

local function automate(processor, insert, plugin, lane)
    local index = Qor.parameter_index(plugin, lane.label)
    if not Qor.check(index ~= nil, "the plug-in offers the parameter " .. lane.label) then
        return
    end
    local list, points = ARDOUR.LuaAPI.plugin_automation(processor, index)
    if not Qor.check(not list:isnil(), "Ardour can automate " .. lane.label) then
        return
    end
    for _, point in ipairs(lane.points) do
        points:add(Temporal.timepos_t(math.floor(point[1] * Qor.rate)), point[2], false, true)
    end
    local control = insert:to_automatable():automation_control(
        Evoral.Parameter(ARDOUR.AutomationType.PluginAutomation, 0, index), false)
    control:set_automation_state(ARDOUR.AutoState.Play)
end

local function run()
    local session, dir = Qor.create_session(SESSION)
    local track = Qor.add_stereo_track(session, "Kestrin")
    local processor = Qor.add_plugin(session, track, Qor.Kestrin.name, ARDOUR.PluginType.VST3)
    local insert = processor:to_insert()
    local plugin = insert:plugin(0)
    for _, lane in ipairs(LANES) do
        automate(processor, insert, plugin, lane)
    end

    session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
    Qor.run_for(ROLL_SECONDS)
    local played = session:transport_sample()
    session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
    Qor.run_for(0.2)
    Qor.check(played >= Qor.rate * 0.5, string.format("the transport rolled past the last point (%.2f s)", played / Qor.rate))

    Qor.check(session:save_state("", false, false, false, false, false) == 0, "the session saved")
    local chunks, why = Qor.saved_plugin_state(ARDOUR.LuaAPI.build_filename(dir, SESSION .. ".ardour"),
        plugin:unique_id())
    local comp = chunks and chunks["Comp"]
    if not Qor.check(comp ~= nil and #comp == Qor.Kestrin.processor_state_size, "the session holds the processor's state" ..
            (chunks and "" or (": " .. tostring(why)))) then
        return
    end
    for _, lane in ipairs(LANES) do
        local value = string.unpack("<d", comp, 8 * lane.slot + 1)
        Qor.check(Qor.near(value, lane.final), string.format("the processor followed the automation of %s to %g (%g)",
            lane.label, lane.final, value))
    end
end

Qor.start_dummy("Pink Noise")
local ok, err = pcall(run)
Qor.check(ok, "automation session" .. (ok and "" or (": " .. tostring(err))))
Qor.close_session()
Qor.finish()
