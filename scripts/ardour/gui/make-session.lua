-- Prepares the session that the GUI test opens in Ardour: a stereo track fed
-- by the Dummy backend's 1 kHz sine with "Qor Kestrin" as its first
-- plug-in. QOR_GUI_KIND names the plug-in kind ("vst3" or "vst2"),
-- QOR_GUI_SESSION the session.

dofile(os.getenv("QOR_ARDOUR_LIB"))

local kind_name = os.getenv("QOR_GUI_KIND") or "vst3"
local name = os.getenv("QOR_GUI_SESSION") or "gui"
local ONE_KILOHERTZ_PORT = "system:capture_5"
local kind = kind_name == "vst2" and ARDOUR.PluginType.LXVST or ARDOUR.PluginType.VST3

local function run()
    local session = Qor.create_session(name)
    local track = Qor.add_stereo_track(session, "Sine")
    -- The backend's capture ports carry sines a third of an octave apart;
    -- both channels take the 1 kHz one.
    for channel = 0, 1 do
        local port = track:input():audio(channel)
        port:disconnect_all()
        Qor.check(port:connect(ONE_KILOHERTZ_PORT) == 0, "channel " .. (channel + 1) .. " takes " .. ONE_KILOHERTZ_PORT)
    end
    Qor.Kestrin.add_to(session, track, kind)
    -- The input monitoring that add_stereo_track asked for takes effect in a
    -- process cycle; saved before that, the session would monitor the disk.
    Qor.run_for(1)
    Qor.check(track:monitoring_control():get_value() == ARDOUR.MonitorChoice.MonitorInput,
        "the track monitors its input")
    Qor.check(session:save_state("", false, false, false, false, false) == 0, "the session saved")
end

Qor.start_dummy("Sine Wave 1K, 1/3 Oct")
local ok, err = pcall(run)
Qor.check(ok, "GUI test session" .. (ok and "" or (": " .. tostring(err))))
Qor.close_session()
Qor.finish()
